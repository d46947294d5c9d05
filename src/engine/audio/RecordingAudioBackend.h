#pragma once
// A backend that plays nothing and keeps every call in order, for tests:
// which file was started with which loop flag, volume and id, and which
// ids were stopped, paused and resumed. Every existing file "plays",
// except those named by failToDecode(). A sound counts as playing (or
// paused) until it is stopped; nothing ends on its own.

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

class RecordingAudioBackend : public AudioBackend {
 public:
  struct Call {
    enum class Kind { Play, Stop, StopAll, PauseAll, ResumeAll };
    Kind kind;
    std::string file;  // as the caller named it; empty for the other kinds
    bool loop = false;
    float volume = 0.f;
    int audioId = -1;  // Play (-1 when it failed) and Stop
  };

  bool play(int audioId, const std::string& file, const std::string& fullPath, bool loop, float volume) override;
  void stop(int audioId) override;
  void stopAll() override;
  void pauseAll() override;
  void resumeAll() override;
  bool isPlaying(int audioId) const override;

  const std::vector<Call>& calls() const { return _calls; }
  // The Play calls only.
  std::vector<Call> plays() const;
  void clearCalls() { _calls.clear(); }
  bool isPaused() const { return _paused; }
  // Plays of this file (as the caller names it) fail, as an undecodable
  // file would.
  void failToDecode(const std::string& file) { _undecodable.insert(file); }

 private:
  std::vector<Call> _calls;
  std::set<int> _playing;
  std::set<std::string> _undecodable;
  bool _paused = false;
};

}  // namespace eng
