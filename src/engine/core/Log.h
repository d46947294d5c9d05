#pragma once
// Diagnostics: printf-style lines sent to every registered sink. The
// default sink writes each message as one line to standard error, so a run
// can be read and checked from outside. Tests add a capture sink.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

// Writes one line (a trailing newline in the format is dropped).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWithLevel(LogLevel level, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

using LogSink = std::function<void(LogLevel level, const std::string& tag, const std::string& line)>;

// Returns an id for removeLogSink. Sinks are called from any thread that
// logs, under a lock; a sink must not log itself.
int addLogSink(LogSink sink);
void removeLogSink(int id);
// The standard-error sink is on unless switched off (benchmarks do).
void setStderrLogging(bool enabled);

// Outside input (a server's answer, a stored value) made safe for one log
// line: control characters and backslashes become escapes (\n, \x1b, \\),
// so a newline in the input cannot start a forged line; longer than
// `maxBytes`, it is cut and ends in "...".
std::string escapedForLog(std::string_view text, size_t maxBytes = 160);

// Keeps every line logged while it lives; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const;
  bool contains(const std::string& fragment) const;
  int count(const std::string& fragment) const;
  void clear();

 private:
  int _sinkId;
  struct Store;
  Store* _store;
};

}  // namespace eng
