/*
 * Writes down each backend call and keeps the set of ids that count as playing, without making a
 * sound. play adds an id, stop and stopAll take ids out, and isPlaying looks in the set; pausing
 * only sets a flag and leaves the set alone.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/core/Log.h"

namespace eng {

bool RecordingAudioBackend::play(int audioId, const std::string& file, const std::string&, bool loop, float volume) {
  if (_undecodable.count(file)) {
    logWithLevel(LogLevel::Warning, "AudioEngine", "cannot decode \"%s\": marked undecodable", file.c_str());
    // A refused play is recorded too, so plays() includes failed attempts, but its id does not
    // enter _playing.
    _calls.push_back({Call::Kind::Play, file, loop, volume, -1});
    return false;
  }
  _calls.push_back({Call::Kind::Play, file, loop, volume, audioId});
  _playing.insert(audioId);
  return true;
}

void RecordingAudioBackend::stop(int audioId) {
  _calls.push_back({Call::Kind::Stop, {}, false, 0.f, audioId});
  // Erasing an id that is not in the set does nothing.
  _playing.erase(audioId);
}

void RecordingAudioBackend::stopAll() {
  _calls.push_back({Call::Kind::StopAll, {}, false, 0.f, -1});
  _playing.clear();
}

void RecordingAudioBackend::pauseAll() {
  _calls.push_back({Call::Kind::PauseAll, {}, false, 0.f, -1});
  _paused = true;
}

void RecordingAudioBackend::resumeAll() {
  _calls.push_back({Call::Kind::ResumeAll, {}, false, 0.f, -1});
  _paused = false;
}

bool RecordingAudioBackend::isPlaying(int audioId) const { return _playing.count(audioId) > 0; }

std::vector<RecordingAudioBackend::Call> RecordingAudioBackend::plays() const {
  std::vector<Call> result;
  for (const Call& call : _calls) {
    if (call.kind == Call::Kind::Play) result.push_back(call);
  }
  return result;
}

}  // namespace eng
