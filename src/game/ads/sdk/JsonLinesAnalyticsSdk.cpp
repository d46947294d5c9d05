/*
 * Writes each screen or event report as a JSON object on its own line of a file that is opened and
 * closed again for every report. The two reporting methods build the text and hand it to append(),
 * which checks the collection switch and writes. One mutex guards the settings and the write, so
 * reports from several threads do not mix within a line.
 */
#include "game/ads/sdk/JsonLinesAnalyticsSdk.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <ctime>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace sdk {

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void writeString(JsonWriter& writer, const char* key, const std::string& value) {
  writer.Key(key);
  // The explicit length keeps a value with an embedded NUL whole; the writer escapes it, as it
  // does a line break, so the report stays on one line.
  writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

// Leaves the object open: the caller adds its own keys and then has to call EndObject().
void startReport(JsonWriter& writer, const char* kind) {
  writer.StartObject();
  writer.Key("time");
  writer.Int64(static_cast<int64_t>(std::time(nullptr)));
  writer.Key("kind");
  writer.String(kind);
}

}  // namespace

void JsonLinesAnalyticsSdk::setAnalyticsCollectionEnabled(bool enabled) {
  std::lock_guard<std::mutex> lock(_mutex);
  _collectionEnabled = enabled;
}

void JsonLinesAnalyticsSdk::setMinimumSessionDuration(int milliseconds) {
  std::lock_guard<std::mutex> lock(_mutex);
  _minimumSessionMilliseconds = milliseconds;
}

void JsonLinesAnalyticsSdk::setCurrentScreen(const std::string& screenName, const std::string& screenClass) {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  startReport(writer, "screen");
  writeString(writer, "name", screenName);
  writeString(writer, "class", screenClass);
  writer.EndObject();
  append(buffer.GetString());
}

void JsonLinesAnalyticsSdk::logEvent(const std::string& name, const std::string& parameterName,
                                     const std::string& value) {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  startReport(writer, "event");
  writeString(writer, "name", name);
  writeString(writer, "parameter", parameterName);
  writeString(writer, "value", value);
  writer.EndObject();
  append(buffer.GetString());
}

std::string JsonLinesAnalyticsSdk::path() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _path.empty() ? eng::FileUtils::getInstance()->getWritablePath() + kFileName : _path;
}

void JsonLinesAnalyticsSdk::append(const std::string& line) {
  // path() locks _mutex itself and std::mutex is not recursive, so this call has to come before
  // the lock below.
  std::string target = path();
  std::lock_guard<std::mutex> lock(_mutex);
  if (!_collectionEnabled) return;
  std::ofstream file(target, std::ios::app | std::ios::binary);
  if (file) file << line << '\n';
  if (!file) {
    if (!_writeFailureLogged) eng::log("analytics: cannot append to %s; reports are dropped", target.c_str());
    _writeFailureLogged = true;
  }
}

}  // namespace sdk
