/*
 * Plays scripted fingers as touch events on the engine's dispatcher, so a game hears them through
 * its ordinary listeners. The list of fingers down is the state the methods share: press adds to
 * it, moveTo updates it and release removes from it, while a call that does not fit a finger's
 * state does nothing.
 */
#include <algorithm>

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "game/puzzle/ChildScript.h"

namespace {

// Finger ids the scripted child uses; a real pointer's ids start at 0.
constexpr int kFirstFingerId = 100;
// Finger 0 becomes touch id 100, finger 1 becomes 101; 99 lies below them, so a tap can happen
// while fingers are held.
constexpr int kTapFinger = 99;

eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

}  // namespace

ChildHands::~ChildHands() { releaseAll(); }

eng::Vec2 ChildHands::centreOf(const eng::Node* node) {
  const eng::Size& size = node->getContentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

bool ChildHands::isDown(int finger) const {
  return std::any_of(_down.begin(), _down.end(), [finger](const Finger& f) { return f.id == finger; });
}

void ChildHands::press(int finger, eng::Vec2 at) {
  if (isDown(finger)) return;
  _down.push_back({finger, at});
  dispatcher()->handleTouchesBegan({kFirstFingerId + finger}, {at});
}

void ChildHands::moveTo(int finger, eng::Vec2 at) {
  for (Finger& f : _down)
    if (f.id == finger) {
      f.at = at;
      dispatcher()->handleTouchesMoved({kFirstFingerId + finger}, {at});
    }
}

void ChildHands::release(int finger) {
  auto found = std::find_if(_down.begin(), _down.end(), [finger](const Finger& f) { return f.id == finger; });
  if (found == _down.end()) return;
  // Copied first, because erasing invalidates the iterator.
  const eng::Vec2 at = found->at;
  _down.erase(found);
  dispatcher()->handleTouchesEnded({kFirstFingerId + finger}, {at});
}

void ChildHands::tap(eng::Vec2 at) {
  dispatcher()->handleTouchesBegan({kTapFinger}, {at});
  dispatcher()->handleTouchesEnded({kTapFinger}, {at});
}

void ChildHands::releaseAll() {
  while (!_down.empty()) release(_down.back().id);
}
