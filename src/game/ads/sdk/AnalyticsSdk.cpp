#include "game/ads/sdk/AnalyticsSdk.h"

#include <mutex>

#include "game/ads/sdk/JsonLinesAnalyticsSdk.h"

namespace sdk {

namespace {

std::mutex& currentMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<AnalyticsSdk>& currentSdk() {
  static std::shared_ptr<AnalyticsSdk> sdk;
  return sdk;
}

}  // namespace

std::shared_ptr<AnalyticsSdk> AnalyticsSdk::current() {
  std::lock_guard<std::mutex> lock(currentMutex());
  if (!currentSdk()) currentSdk() = std::make_shared<JsonLinesAnalyticsSdk>();
  return currentSdk();
}

void AnalyticsSdk::setCurrent(std::shared_ptr<AnalyticsSdk> analyticsSdk) {
  std::lock_guard<std::mutex> lock(currentMutex());
  currentSdk() = std::move(analyticsSdk);
}

}  // namespace sdk
