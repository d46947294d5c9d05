#pragma once
// What AudioEngine asks of a sound output. Ids come from the engine and
// are never reused; a backend maps them to whatever it plays on.

#include <string>

namespace eng {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starts `fullPath` (an existing file; `file` is the name the caller
  // gave) at `volume` in [0, 1], looping until stopped when `loop`. False,
  // with one log line, when it cannot be played (undecodable, no channel).
  virtual bool play(int audioId, const std::string& file, const std::string& fullPath, bool loop, float volume) = 0;
  // Harmless for ids that ended, were stopped, or never played.
  virtual void stop(int audioId) = 0;
  virtual void stopAll() = 0;
  virtual void pauseAll() = 0;
  virtual void resumeAll() = 0;
  // Whether the sound is still playing or paused (not ended, not stopped).
  virtual bool isPlaying(int audioId) const = 0;
};

}  // namespace eng
