/*
 * Turns SDL mouse and finger events into touch calls on the director's event dispatcher.
 * handleEvent scales each position to surface pixels, picks a touch id and hands both to send,
 * which converts the point and delivers it as a batch of one. The button flag and the finger maps
 * remember which touches are down, so moves and releases are forwarded only for touches that began
 * here, and cancelAll can end the rest.
 */
#include "engine/app/PointerInput.h"

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

enum Phase { kBegan, kMoved, kEnded, kCancelled };

}  // namespace

void PointerInput::send(int phase, int id, Vec2 pixel) {
  Director* director = Director::getInstance();
  std::vector<int> ids{id};
  std::vector<Vec2> points{director->convertToGL(pixel)};
  EventDispatcher* dispatcher = director->getEventDispatcher();
  switch (phase) {
    case kBegan: dispatcher->handleTouchesBegan(ids, points); break;
    case kMoved: dispatcher->handleTouchesMoved(ids, points); break;
    case kEnded: dispatcher->handleTouchesEnded(ids, points); break;
    default: dispatcher->handleTouchesCancelled(ids, points); break;
  }
}

// With `create` false an unknown finger gives -1, which handleEvent drops.
int PointerInput::idForFinger(SDL_FingerID finger, bool create) {
  auto found = _fingers.find(finger);
  if (found != _fingers.end()) return found->second;
  if (!create) return -1;
  int id = _nextFingerId++;
  // Wraps to 1, not 0, because 0 is kMouseTouchId.
  if (_nextFingerId > 1000000) _nextFingerId = 1;
  _fingers[finger] = id;
  return id;
}

bool PointerInput::handleEvent(const SDL_Event& event, Size windowSize, Size pixelSize) {
  // Mouse coordinates are in window units, which a high-density screen
  // draws with more pixels.
  float sx = windowSize.width > 0.f ? pixelSize.width / windowSize.width : 1.f;
  // With 800 window units drawn on 1600 pixels the scale is 2, so a mouse at 100 lands on pixel
  // 200. An empty window keeps 1 and avoids a division by zero.
  float sy = windowSize.height > 0.f ? pixelSize.height / windowSize.height : 1.f;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touch screens also report themselves as a mouse; their fingers
      // arrive as finger events already.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
      Vec2 pixel{static_cast<float>(event.button.x) * sx, static_cast<float>(event.button.y) * sy};
      // A second press without a release, or a release without a press, sends nothing, so begins
      // and ends stay paired.
      if (event.type == SDL_MOUSEBUTTONDOWN && !_mouseDown) {
        _mouseDown = true;
        _lastMousePixel = pixel;
        send(kBegan, kMouseTouchId, pixel);
      } else if (event.type == SDL_MOUSEBUTTONUP && _mouseDown) {
        _mouseDown = false;
        send(kEnded, kMouseTouchId, pixel);
      }
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) return true;
      _lastMousePixel = {static_cast<float>(event.motion.x) * sx, static_cast<float>(event.motion.y) * sy};
      send(kMoved, kMouseTouchId, _lastMousePixel);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window.
      Vec2 pixel{event.tfinger.x * pixelSize.width, event.tfinger.y * pixelSize.height};
      int id = idForFinger(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (id < 0) return true;  // a finger that went down before we looked
      if (event.type == SDL_FINGERDOWN) {
        _lastFingerPixel[id] = pixel;
        send(kBegan, id, pixel);
      } else if (event.type == SDL_FINGERMOTION) {
        _lastFingerPixel[id] = pixel;
        send(kMoved, id, pixel);
      } else {
        // Forgotten before the dispatch, so a listener asking getActiveCount no longer counts this
        // finger.
        _fingers.erase(event.tfinger.fingerId);
        _lastFingerPixel.erase(id);
        send(kEnded, id, pixel);
      }
      return true;
    }
    default:
      return false;
  }
}

// Later motion or release events of these touches are ignored until a new press, because
// handleEvent no longer knows them.
void PointerInput::cancelAll() {
  if (_mouseDown) {
    _mouseDown = false;
    send(kCancelled, kMouseTouchId, _lastMousePixel);
  }
  for (const auto& [finger, id] : _fingers) send(kCancelled, id, _lastFingerPixel[id]);
  _fingers.clear();
  _lastFingerPixel.clear();
}

}  // namespace eng
