#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/platform/FileUtils.h"

namespace eng {

AudioEngine* AudioEngine::getInstance() {
  // Never destroyed: the mixer's thread must not outlive its owner at exit.
  static AudioEngine* instance = new AudioEngine(std::make_unique<MixerAudioBackend>());
  return instance;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
  if (_backend) _backend->stopAll();
  _backend = std::move(backend);
}

int AudioEngine::play2d(const std::string& file, bool loop, float volume) {
  // A missing or refused file is logged there, once.
  std::string fullPath = FileUtils::getInstance()->locateFile(file);
  if (fullPath.empty()) return kInvalidAudioId;
  if (!std::isfinite(volume)) volume = 0.f;
  volume = std::clamp(volume, 0.f, 1.f);
  int audioId = _nextAudioId++;
  if (!_backend || !_backend->play(audioId, file, fullPath, loop, volume)) return kInvalidAudioId;
  return audioId;
}

void AudioEngine::stop(int audioId) {
  // Passed on even for the invalid id, so that a recording shows the call.
  if (_backend) _backend->stop(audioId);
}

void AudioEngine::stopAll() {
  if (_backend) _backend->stopAll();
}

void AudioEngine::pauseAll() {
  if (_backend) _backend->pauseAll();
}

void AudioEngine::resumeAll() {
  if (_backend) _backend->resumeAll();
}

bool AudioEngine::isPlaying(int audioId) const {
  return _backend && audioId != kInvalidAudioId && _backend->isPlaying(audioId);
}

}  // namespace eng
