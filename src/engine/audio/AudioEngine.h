#pragma once
// Sound effects, voice lines and music: play a file in 2D with a loop flag
// and a volume, and get an audio id to stop it by. Ids are never reused
// while the process runs, so stopping an old id never stops a newer sound
// that happens to play on the same channel, and stopping an id that ended
// or was never valid is harmless. Main thread only.

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace eng {

class AudioEngine {
 public:
  static constexpr int kInvalidAudioId = -1;

  // The process's engine. Its backend is SDL2_mixer on SDL's audio driver
  // (the dummy driver when SDL_AUDIODRIVER=dummy, as in headless runs)
  // unless setBackend() gave another.
  static AudioEngine* getInstance();
  // An engine of its own on `backend` (tests).
  explicit AudioEngine(std::unique_ptr<AudioBackend> backend) : _backend(std::move(backend)) {}

  // Replaces the backend (tests install a RecordingAudioBackend); every
  // sound of the old one ends. Ids keep counting up.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend* getBackend() const { return _backend.get(); }

  // `file` is looked up through FileUtils (asset root and search paths).
  // A missing, refused or undecodable file gives kInvalidAudioId and one
  // log line. Volume 0 still plays and gives a valid id.
  int play2d(const std::string& file, bool loop = false, float volume = 1.0f);
  void stop(int audioId);
  void stopAll();
  void pauseAll();
  void resumeAll();
  bool isPlaying(int audioId) const;

 private:
  std::unique_ptr<AudioBackend> _backend;
  int _nextAudioId = 1;
};

}  // namespace eng
