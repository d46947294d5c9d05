#pragma once
// One finger on the screen, from touch-down to touch-up. Locations are in
// design coordinates (y up), the space of the running scene.

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace eng {

class Touch : public Ref {
 public:
  Touch(int id, const Vec2& location) : _id(id), _start(location), _previous(location), _location(location) {}

  int getId() const { return _id; }
  Vec2 getLocation() const { return _location; }
  Vec2 getPreviousLocation() const { return _previous; }
  Vec2 getStartLocation() const { return _start; }
  // Movement since the previous event of this touch.
  Vec2 getDelta() const { return _location - _previous; }

  // Called by the dispatcher as the finger moves.
  void moveTo(const Vec2& location) {
    _previous = _location;
    _location = location;
  }

 private:
  int _id;
  Vec2 _start;
  Vec2 _previous;
  Vec2 _location;
};

}  // namespace eng
