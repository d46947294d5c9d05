#pragma once
// The analytics SDK layer of a desktop run: each report is appended as one
// JSON line to "analytics.jsonl" in the writable path, e.g.
//   {"time":1767225600,"kind":"event","name":"startPuzzle","parameter":"start Bus","value":"start Bus"}
//   {"time":1767225600,"kind":"screen","name":"puzzle Bus","class":"puzzle Bus"}
// The line holds the report and its time, nothing that identifies the
// child or the device. While collection is switched off, reports are
// dropped. A file that cannot be written is logged once; the game goes on.

#include <mutex>
#include <string>

#include "game/ads/sdk/AnalyticsSdk.h"

namespace sdk {

class JsonLinesAnalyticsSdk : public AnalyticsSdk {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // Appends to kFileName in the writable path, or to `path` when given.
  JsonLinesAnalyticsSdk() = default;
  explicit JsonLinesAnalyticsSdk(std::string path) : _path(std::move(path)) {}

  void setAnalyticsCollectionEnabled(bool enabled) override;
  void setMinimumSessionDuration(int milliseconds) override;
  void setCurrentScreen(const std::string& screenName, const std::string& screenClass) override;
  void logEvent(const std::string& name, const std::string& parameterName, const std::string& value) override;

  std::string path() const;

 private:
  void append(const std::string& line);

  mutable std::mutex _mutex;
  std::string _path;
  bool _collectionEnabled = true;
  int _minimumSessionMilliseconds = 10000;
  bool _writeFailureLogged = false;
};

}  // namespace sdk
