#pragma once
// The analytics SDK layer of the process: screen names and events with
// one string parameter. The desktop implementation is the default; tests
// put a recording one in its place.

#include <memory>
#include <string>

namespace sdk {

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;

  virtual void setAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void setMinimumSessionDuration(int milliseconds) = 0;
  virtual void setCurrentScreen(const std::string& screenName, const std::string& screenClass) = 0;
  virtual void logEvent(const std::string& name, const std::string& parameterName, const std::string& value) = 0;

  // The process's SDK; the desktop one until setCurrent() is called.
  static std::shared_ptr<AnalyticsSdk> current();
  static void setCurrent(std::shared_ptr<AnalyticsSdk> analyticsSdk);
};

}  // namespace sdk
