/*
 * Keeps the process's ads SDK in one function-local slot, which is given makeDefaultAdsSdk as the
 * maker of its default.
 */
#include "game/ads/sdk/AdsSdk.h"

#include "game/ads/sdk/SdkSlot.h"

namespace sdk {

namespace {
SdkSlot<AdsSdk>& slot() {
  static SdkSlot<AdsSdk> current(makeDefaultAdsSdk);
  return current;
}
}  // namespace

std::shared_ptr<AdsSdk> AdsSdk::current() { return slot().get(); }
void AdsSdk::setCurrent(std::shared_ptr<AdsSdk> adsSdk) { slot().set(std::move(adsSdk)); }

}  // namespace sdk
