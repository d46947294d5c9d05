/*
 * Formats printf-style messages into single lines and hands each one, under the registry lock, to
 * standard error and then to the sinks in the order they were added. Both logging functions go
 * through emit, and LogCapture is a sink that copies lines into its own store. The lock stays held
 * while sinks run, so a sink that logs, or adds or removes a sink, would lock a mutex its own
 * thread already holds.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {

namespace {

struct Registry {
  std::mutex mutex;
  std::vector<std::pair<int, LogSink>> sinks;
  int nextId = 1;
  // Atomic because setStderrLogging writes it without taking the mutex.
  std::atomic<bool> stderrOn{true};
};

Registry& registry() {
  static Registry* r = new Registry();  // outlives static destructors that still log
  return *r;
}

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "D";
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
  }
  return "?";
}

void emit(LogLevel level, const char* tag, const char* format, va_list args) {
  char stackBuffer[1024];
  va_list copy;
  // The first vsnprintf uses up the list it is given, so it gets a copy and args stays fresh for a
  // second pass.
  va_copy(copy, args);
  int needed = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, copy);
  va_end(copy);
  std::string line;
  // A negative result means formatting failed; the raw format string is logged instead.
  if (needed < 0) {
    line = format;
  } else if (static_cast<size_t>(needed) < sizeof stackBuffer) {
    line.assign(stackBuffer, static_cast<size_t>(needed));
  } else {
    // Makes room for the terminator that vsnprintf writes; the second resize drops it again. A
    // message of 1024 characters already takes this path, since the stack buffer holds 1023 and
    // the terminator.
    line.resize(static_cast<size_t>(needed) + 1);
    std::vsnprintf(line.data(), line.size(), format, args);
    line.resize(static_cast<size_t>(needed));
  }
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();

  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (r.stderrOn) {
    if (tag && *tag)
      std::fprintf(stderr, "%s/%s: %s\n", levelName(level), tag, line.c_str());
    else
      std::fprintf(stderr, "%s\n", line.c_str());
  }
  for (auto& [id, sink] : r.sinks) sink(level, tag ? tag : "", line);
}

}  // namespace

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  emit(LogLevel::Info, "", format, args);
  va_end(args);
}

void logWithLevel(LogLevel level, const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  emit(level, tag, format, args);
  va_end(args);
}

int addLogSink(LogSink sink) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  int id = r.nextId++;
  r.sinks.emplace_back(id, std::move(sink));
  return id;
}

void removeLogSink(int id) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  std::erase_if(r.sinks, [id](const auto& entry) { return entry.first == id; });
}

void setStderrLogging(bool enabled) { registry().stderrOn = enabled; }

struct LogCapture::Store {
  mutable std::mutex mutex;
  std::vector<std::string> lines;
};

LogCapture::LogCapture() : _store(new Store()) {
  Store* store = _store;
  _sinkId = addLogSink([store](LogLevel, const std::string&, const std::string& line) {
    std::lock_guard<std::mutex> lock(store->mutex);
    store->lines.push_back(line);
  });
}

LogCapture::~LogCapture() {
  // Removal comes first: it waits for the registry lock, so no sink call is still using the store
  // when it is deleted.
  removeLogSink(_sinkId);
  delete _store;
}

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard<std::mutex> lock(_store->mutex);
  return _store->lines;
}

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

int LogCapture::count(const std::string& fragment) const {
  std::lock_guard<std::mutex> lock(_store->mutex);
  return static_cast<int>(std::count_if(_store->lines.begin(), _store->lines.end(),
      [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
}

void LogCapture::clear() {
  std::lock_guard<std::mutex> lock(_store->mutex);
  _store->lines.clear();
}

std::string escapedForLog(std::string_view text, size_t maxBytes) {
  static const char* kHex = "0123456789abcdef";
  std::string out;
  size_t used = 0;
  for (char c : text) {
    // Tested before each input byte, so text of exactly maxBytes gets no dots. The limit counts
    // input bytes; escapes can make the result longer.
    if (used == maxBytes) {
      out += "...";
      break;
    }
    ++used;
    auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      case '\\': out += "\\\\"; continue;
      default: break;
    }
    // Other control bytes become two hex digits: 0x1b is split into 1 and b. Bytes from 0x80 up
    // pass unchanged, which keeps UTF-8 text readable.
    if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 15]);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace eng
