/*
 * Passes screen names and events to whichever analytics SDK is current at the moment of each call,
 * so a replacement takes effect at once.
 */
#include "game/ads/FirebaseAnalyticsManager.h"

#include "game/ads/sdk/AnalyticsSdk.h"

FirebaseAnalyticsManager* FirebaseAnalyticsManager::getInstance() {
  static FirebaseAnalyticsManager* instance = new FirebaseAnalyticsManager();
  return instance;
}

void FirebaseAnalyticsManager::init() {
  // The flag belongs to this manager, not to the SDK: one installed after init() gets these
  // settings only once resetForTests() has cleared it.
  if (_isStarted) return;
  auto analytics = sdk::AnalyticsSdk::current();
  analytics->setAnalyticsCollectionEnabled(true);
  analytics->setMinimumSessionDuration(kMinimumSessionMilliseconds);
  _isStarted = true;
}

void FirebaseAnalyticsManager::setCurrentScreen(const std::string& screenName, const std::string& screenClass) {
  sdk::AnalyticsSdk::current()->setCurrentScreen(screenName, screenClass);
}

void FirebaseAnalyticsManager::setLogEvent(const std::string& name, const std::string& parameterName,
                                           const std::string& value) {
  sdk::AnalyticsSdk::current()->logEvent(name, parameterName, value);
}
