#pragma once
// Base of every listener. A listener is registered once with the
// EventDispatcher, either for a node (scene-graph priority: the node drawn
// on top is asked first; the listener ends with the node) or with a fixed
// priority (lower first; negative before all scene-graph listeners,
// positive after them). To listen on several nodes, register clones.

#include <cstdint>

#include "engine/core/Ref.h"

namespace eng {

class EventDispatcher;
class Node;
class Touch;

class EventListener : public Ref {
 public:
  enum class Type { TouchOneByOne, TouchAllAtOnce, Custom };

  Type getType() const { return _type; }

  // A disabled listener stays registered but is not called; disabling a
  // one-by-one listener ends the touches it holds with its cancel callback.
  void setEnabled(bool enabled);
  bool isEnabled() const { return _enabled; }
  // Paused with its node (the node left the scene or was paused).
  bool isPaused() const { return _paused; }
  bool isRegistered() const { return _registered; }

  // The node for scene-graph priority, or nullptr.
  Node* getSceneGraphNode() const { return _node; }
  int getFixedPriority() const { return _fixedPriority; }

  // A fresh, unregistered copy with the same callbacks and settings.
  RefPtr<EventListener> clone() const { return RefPtr<EventListener>(cloneImpl()); }

 protected:
  explicit EventListener(Type type) : _type(type) {}
  virtual EventListener* cloneImpl() const = 0;

 private:
  friend class EventDispatcher;

  Type _type;
  bool _enabled = true;
  bool _paused = false;
  bool _registered = false;
  EventDispatcher* _dispatcher = nullptr;  // while registered
  Node* _node = nullptr;
  int _fixedPriority = 0;
  uint64_t _registrationOrder = 0;
};

}  // namespace eng
