#pragma once
// What the construction games' tests read from a run: the order of log
// lines and the sounds that played.

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"

namespace construction_checks {

// Whether each fragment appears in a later line than the one before.
inline bool inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& fragments) {
  size_t next = 0;
  for (const std::string& line : lines)
    if (next < fragments.size() && line.find(fragments[next]) != std::string::npos) ++next;
  return next == fragments.size();
}

inline int playsOf(const eng::RecordingAudioBackend& audio, const std::string& file) {
  int count = 0;
  for (const auto& call : audio.plays()) count += call.file == file;
  return count;
}

}  // namespace construction_checks
