/*
 * Plays an effect through the audio engine, reading the shared volume at each call.
 */
#include "game/games/transport/RescueSounds.h"

#include "engine/audio/AudioEngine.h"
#include "game/audio/AudioManager.h"

namespace rescue {

int playEffect(const std::string& file, bool loop) {
  return eng::AudioEngine::getInstance()->play2d(file, loop, AudioManager::volume);
}

}  // namespace rescue
