/*
 * Keeps the process's analytics SDK in one slot, given a maker of JsonLinesAnalyticsSdk as its
 * default. The slot is built on first use, so static initialisation order does not matter.
 */
#include "game/ads/sdk/AnalyticsSdk.h"

#include "game/ads/sdk/JsonLinesAnalyticsSdk.h"
#include "game/ads/sdk/SdkSlot.h"

namespace sdk {

namespace {
SdkSlot<AnalyticsSdk>& slot() {
  static SdkSlot<AnalyticsSdk> current(
      []() -> std::shared_ptr<AnalyticsSdk> { return std::make_shared<JsonLinesAnalyticsSdk>(); });
  return current;
}
}  // namespace

std::shared_ptr<AnalyticsSdk> AnalyticsSdk::current() { return slot().get(); }
void AnalyticsSdk::setCurrent(std::shared_ptr<AnalyticsSdk> analyticsSdk) { slot().set(std::move(analyticsSdk)); }

}  // namespace sdk
