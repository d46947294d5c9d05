#include "game/ads/sdk/AdsSdk.h"

#include <mutex>

namespace sdk {

namespace {

std::mutex& currentMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<AdsSdk>& currentSdk() {
  static std::shared_ptr<AdsSdk> sdk;
  return sdk;
}

}  // namespace

std::shared_ptr<AdsSdk> AdsSdk::current() {
  std::lock_guard<std::mutex> lock(currentMutex());
  if (!currentSdk()) currentSdk() = makeDefaultAdsSdk();
  return currentSdk();
}

void AdsSdk::setCurrent(std::shared_ptr<AdsSdk> adsSdk) {
  std::lock_guard<std::mutex> lock(currentMutex());
  currentSdk() = std::move(adsSdk);
}

}  // namespace sdk
