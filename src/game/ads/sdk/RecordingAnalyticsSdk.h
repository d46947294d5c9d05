#pragma once
// An analytics SDK layer that keeps every report in memory, in order, for
// tests to read back. Collection switched off drops reports, as the
// desktop layer does.

#include <mutex>
#include <string>
#include <vector>

#include "game/ads/sdk/AnalyticsSdk.h"

namespace sdk {

struct AnalyticsReport {
  enum class Kind { Screen, Event };
  Kind kind = Kind::Event;
  std::string name;
  // Events: the parameter's name. Screens: the screen class.
  std::string parameterName;
  // Events: the parameter's value. Screens: empty.
  std::string value;

  bool operator==(const AnalyticsReport&) const = default;

  static AnalyticsReport screen(std::string name, std::string screenClass) {
    return {Kind::Screen, std::move(name), std::move(screenClass), {}};
  }
  static AnalyticsReport event(std::string name, std::string parameterName, std::string value) {
    return {Kind::Event, std::move(name), std::move(parameterName), std::move(value)};
  }
};

class RecordingAnalyticsSdk : public AnalyticsSdk {
 public:
  void setAnalyticsCollectionEnabled(bool enabled) override;
  void setMinimumSessionDuration(int milliseconds) override;
  void setCurrentScreen(const std::string& screenName, const std::string& screenClass) override;
  void logEvent(const std::string& name, const std::string& parameterName, const std::string& value) override;

  std::vector<AnalyticsReport> reports() const;
  bool isCollectionEnabled() const;
  int minimumSessionDuration() const;
  // How often collection was switched on or off and the duration set.
  int configurationCalls() const;

 private:
  void record(AnalyticsReport report);

  mutable std::mutex _mutex;
  std::vector<AnalyticsReport> _reports;
  bool _collectionEnabled = true;
  int _minimumSessionMilliseconds = 10000;
  int _configurationCalls = 0;
};

}  // namespace sdk
