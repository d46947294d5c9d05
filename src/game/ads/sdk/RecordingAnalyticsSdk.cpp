/*
 * Keeps screen and event reports in a vector and the two settings in plain fields, all behind one
 * mutex, so that one thread can report while another reads. Both kinds of report go through
 * record(), which drops them while collection is off.
 */
#include "game/ads/sdk/RecordingAnalyticsSdk.h"

namespace sdk {

void RecordingAnalyticsSdk::setAnalyticsCollectionEnabled(bool enabled) {
  std::lock_guard<std::mutex> lock(_mutex);
  _collectionEnabled = enabled;
  // Counts calls, not changes: setting the same value twice adds two.
  ++_configurationCalls;
}

void RecordingAnalyticsSdk::setMinimumSessionDuration(int milliseconds) {
  std::lock_guard<std::mutex> lock(_mutex);
  _minimumSessionMilliseconds = milliseconds;
  ++_configurationCalls;
}

void RecordingAnalyticsSdk::setCurrentScreen(const std::string& screenName, const std::string& screenClass) {
  record(AnalyticsReport::screen(screenName, screenClass));
}

void RecordingAnalyticsSdk::logEvent(const std::string& name, const std::string& parameterName,
                                     const std::string& value) {
  record(AnalyticsReport::event(name, parameterName, value));
}

std::vector<AnalyticsReport> RecordingAnalyticsSdk::reports() const {
  std::lock_guard<std::mutex> lock(_mutex);
  // The copy is made under the lock, so the caller's list does not change with later reports.
  return _reports;
}

bool RecordingAnalyticsSdk::isCollectionEnabled() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _collectionEnabled;
}

int RecordingAnalyticsSdk::minimumSessionDuration() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _minimumSessionMilliseconds;
}

int RecordingAnalyticsSdk::configurationCalls() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _configurationCalls;
}

void RecordingAnalyticsSdk::record(AnalyticsReport report) {
  std::lock_guard<std::mutex> lock(_mutex);
  // The switch is read under the same lock as the append, so no report is added once switching off
  // has returned.
  if (_collectionEnabled) _reports.push_back(std::move(report));
}

}  // namespace sdk
