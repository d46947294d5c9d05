#pragma once
// Mouse and touch-screen events of SDL as the game's fingers. The left
// mouse button is finger 0; each touch-screen finger gets its own id from 1
// on, so several fingers reach all-at-once listeners together while
// one-by-one listeners see each finger alone. Touches go to the director's
// event dispatcher in design coordinates.

#include <SDL.h>

#include <cstdint>
#include <map>

#include "engine/core/Geometry.h"

namespace eng {

class EventDispatcher;

class PointerInput {
 public:
  static constexpr int kMouseTouchId = 0;

  // Handles mouse buttons and motion and touch-screen fingers; false for
  // any other event. `windowSize` is the window in SDL's window units
  // (mouse coordinates), `pixelSize` its drawing surface in pixels.
  bool handleEvent(const SDL_Event& event, Size windowSize, Size pixelSize);
  // Ends every finger that is down (the window lost focus or was hidden).
  void cancelAll();
  size_t getActiveCount() const { return _fingers.size() + (_mouseDown ? 1 : 0); }

 private:
  void send(int phase, int id, Vec2 pixel);
  int idForFinger(SDL_FingerID finger, bool create);

  bool _mouseDown = false;
  Vec2 _lastMousePixel;
  std::map<SDL_FingerID, int> _fingers;
  std::map<int, Vec2> _lastFingerPixel;
  int _nextFingerId = 1;
};

}  // namespace eng
