#pragma once
// What a draw queue holds, written out line by line (commands, indices,
// vertices), so tests can compare frames with a recording kept in
// tests/fixtures. Floats are written with nine digits: the text is exact.

#include <string>
#include <vector>

#include "engine/scene/DrawQueue.h"

namespace harness {

// Appends "frame N", one "cmd" line a command, an "idx" line and one "v"
// line a vertex.
void recordDrawnFrame(const eng::DrawQueue& queue, int frame, std::vector<std::string>& lines);

// The lines of a recording in the source tree; empty when it cannot be read.
std::vector<std::string> readRecording(const std::string& path);

// Compares drawn lines with the recorded ones through `same`, reporting up
// to five mismatching lines as test failures; on any mismatch the drawn
// lines go to `reviewPath` so a change meant to alter them can be looked at
// before the recording is replaced.
template <typename SameLine>
void expectRecordedFrames(const std::vector<std::string>& drawn, const std::vector<std::string>& recorded,
                          const std::string& reviewPath, SameLine same);

void reportMismatch(size_t line, const std::string& drawn, const std::string& recorded);
void writeForReview(const std::vector<std::string>& drawn, const std::string& reviewPath);

template <typename SameLine>
void expectRecordedFrames(const std::vector<std::string>& drawn, const std::vector<std::string>& recorded,
                          const std::string& reviewPath, SameLine same) {
  size_t mismatches = 0;
  const size_t lines = drawn.size() > recorded.size() ? drawn.size() : recorded.size();
  for (size_t i = 0; i < lines && mismatches < 5; ++i) {
    const std::string d = i < drawn.size() ? drawn[i] : "(nothing)";
    const std::string r = i < recorded.size() ? recorded[i] : "(nothing)";
    if (same(d, r)) continue;
    ++mismatches;
    reportMismatch(i + 1, d, r);
  }
  if (mismatches) writeForReview(drawn, reviewPath);
}

}  // namespace harness
