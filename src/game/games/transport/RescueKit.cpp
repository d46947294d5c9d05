/*
 * Stateless helpers for a game layer's sound, touch and small animations. Sounds read their volume
 * from AudioManager when they are started, and whoever starts a loop must keep the returned id to
 * stop it.
 */
#include "game/games/transport/RescueKit.h"

#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/audio/AudioManager.h"

namespace rescue {

void openGameLayer(eng::Node* layer, const char* music) {
  AudioManager::getInstance()->createHomeBtn(layer);
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  // Has to come before the music starts, or it would silence that too.
  audio->stopAll();
  audio->play2d(music, true, AudioManager::volumeBgMusic);
  eng::log("AudioManager::strVehicleChoose %s", AudioManager::strVehicleChoose.c_str());
}

eng::RefPtr<eng::EventListenerTouchOneByOne> makeTouchListener(
    std::function<bool(eng::Touch*, eng::Event*)> began, std::function<void(eng::Touch*, eng::Event*)> moved,
    std::function<void(eng::Touch*, eng::Event*)> ended) {
  auto listener = eng::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = std::move(began);
  listener->onTouchMoved = std::move(moved);
  // The copy for cancelled touches is taken first; after the move below, `ended` may be empty.
  listener->onTouchCancelled = ended;
  listener->onTouchEnded = std::move(ended);
  return listener;
}

int playLoop(const std::string& file) {
  return eng::AudioEngine::getInstance()->play2d(file, true, AudioManager::volume);
}

std::string sceneFileOf(const char* format, const std::string& vehicle) {
  // The format needs exactly one %s. A path over 255 characters is cut short, not written past the
  // buffer.
  char path[256];
  std::snprintf(path, sizeof path, format, vehicle.c_str());
  return path;
}

bool touches(const eng::Node* node, eng::Vec2 worldPoint) {
  // Testing in the node's own space lets its position, scale and rotation count.
  const eng::Vec2 local = node->convertToNodeSpace(worldPoint);
  const eng::Size& size = node->getContentSize();
  return eng::Rect(0, 0, size.width, size.height).containsPoint(local);
}

// The scales are absolute, so the node ends at 1 whatever scale it had before.
eng::RefPtr<eng::FiniteTimeAction> bounce(float peak) {
  return eng::Sequence::create(
      {eng::ScaleTo::create(0.1f, 0.95f), eng::ScaleTo::create(0.1f, peak), eng::ScaleTo::create(0.1f, 1.f)});
}

}  // namespace rescue
