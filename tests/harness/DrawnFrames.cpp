/*
 * Turns a draw queue into lines of text, moves such lines to and from files and reports a
 * differing line as a test failure. writeForReview ends each line with a newline and readRecording
 * strips it, so a written file reads back as the same lines.
 */
#include "harness/DrawnFrames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace harness {

namespace {

template <typename... Values>
std::string format(const char* fmt, Values... values) {
  char line[160];
  std::snprintf(line, sizeof line, fmt, values...);
  return line;
}

}  // namespace

void recordDrawnFrame(const eng::DrawQueue& queue, int frame, std::vector<std::string>& lines) {
  lines.push_back(format("frame %d", frame));
  for (const eng::DrawCommand& command : queue.commands())
    lines.push_back(format("cmd %u %u %g", command.firstIndex, command.indexCount, command.globalZ));
  // This line grows with the index count, so it is built as a string: format() cuts its text at
  // 159 characters.
  std::string indices = "idx";
  for (int index : queue.indices()) indices += " " + std::to_string(index);
  lines.push_back(indices);
  for (const eng::Vertex& v : queue.vertices())
    lines.push_back(format("v %.9g %.9g %.9g %.9g %d %d %d %d", v.position.x, v.position.y, v.uv.x, v.uv.y,
                           v.color.r, v.color.g, v.color.b, v.color.a));
}

std::vector<std::string> readRecording(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void reportMismatch(size_t line, const std::string& drawn, const std::string& recorded) {
  // ADD_FAILURE lets the test run on, so one comparison can report several lines.
  ADD_FAILURE() << "line " << line << ": drawn \"" << drawn << "\", recorded \"" << recorded << "\"";
}

void writeForReview(const std::vector<std::string>& drawn, const std::string& reviewPath) {
  std::ofstream out(reviewPath);
  for (const std::string& line : drawn) out << line << "\n";
}

}  // namespace harness
