#pragma once
// Something that happened, handed to listeners by the EventDispatcher.

#include <vector>

namespace eng {

class Node;
class Touch;

class Event {
 public:
  enum class Type { Touch, Custom };

  explicit Event(Type type) : _type(type) {}
  virtual ~Event() = default;

  Type getType() const { return _type; }
  // No listener after the current one gets this event.
  void stopPropagation() { _stopped = true; }
  bool isStopped() const { return _stopped; }
  // The node of the listener being called (nullptr for fixed-priority listeners).
  Node* getCurrentTarget() const { return _currentTarget; }
  void setCurrentTarget(Node* node) { _currentTarget = node; }

 private:
  Type _type;
  bool _stopped = false;
  Node* _currentTarget = nullptr;
};

class EventTouch : public Event {
 public:
  enum class Phase { Began, Moved, Ended, Cancelled };

  EventTouch(Phase phase, std::vector<Touch*> touches)
      : Event(Type::Touch), _phase(phase), _touches(std::move(touches)) {}
  Phase getPhase() const { return _phase; }
  const std::vector<Touch*>& getTouches() const { return _touches; }

 private:
  Phase _phase;
  std::vector<Touch*> _touches;
};

}  // namespace eng
