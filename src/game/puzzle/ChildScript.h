#pragma once
// How a game is played by the scripted child (ScriptedChild). A game layer
// that can be played so derives from ScriptedGame; the child finds it in
// the running scene and asks it once for its script, which it then runs
// every frame until the scene changes or an end layer is up. A script reads
// what it needs from the scene as it runs (node names, positions, the
// game's state) and touches through ChildHands, as fingers would.

#include <memory>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {
class Node;
}

// The child's fingers on the screen, in design coordinates. Each finger is
// down at most once; releaseAll lifts every finger still down.
class ChildHands {
 public:
  ChildHands() = default;
  ~ChildHands();
  ChildHands(const ChildHands&) = delete;
  ChildHands& operator=(const ChildHands&) = delete;

  void press(int finger, eng::Vec2 at);
  void moveTo(int finger, eng::Vec2 at);
  void release(int finger);
  bool isDown(int finger) const;
  // Down and up at once, with a finger of its own.
  void tap(eng::Vec2 at);
  void releaseAll();

  // Where a node's content rectangle has its centre on the screen.
  static eng::Vec2 centreOf(const eng::Node* node);

 private:
  struct Finger {
    int id;
    eng::Vec2 at;
  };
  std::vector<Finger> _down;
};

class ChildScript {
 public:
  virtual ~ChildScript() = default;
  // One frame of play, after the frame's scene updates.
  virtual void update(float dt, ChildHands& hands) = 0;
};

class ScriptedGame {
 public:
  virtual ~ScriptedGame() = default;
  virtual std::unique_ptr<ChildScript> createChildScript() = 0;
};
