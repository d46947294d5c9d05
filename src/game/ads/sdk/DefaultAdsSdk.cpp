// The platform's choice of ads SDK for AdsSdk::current(): on the desktop the
// scripted layer that answers by itself and shows placeholders. Kept out of
// AdsSdk.cpp so the interface does not depend on an implementation.
#include "game/ads/sdk/AdsSdk.h"
#include "game/ads/sdk/DesktopAdsSdk.h"

namespace sdk {

std::shared_ptr<AdsSdk> makeDefaultAdsSdk() { return std::make_shared<DesktopAdsSdk>(); }

}  // namespace sdk
