#pragma once
// The ads SDK layer of the process: makes banner views and interstitial
// ads. The desktop implementation is the default; tests and headless runs
// put a scripted one in its place before the first ad is made.

#include <memory>

#include "game/ads/sdk/BannerView.h"
#include "game/ads/sdk/InterstitialAd.h"

namespace sdk {

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  virtual std::unique_ptr<BannerView> createBannerView() = 0;
  virtual std::unique_ptr<InterstitialAd> createInterstitialAd() = 0;

  // The process's SDK; the desktop one until setCurrent() is called.
  static std::shared_ptr<AdsSdk> current();
  static void setCurrent(std::shared_ptr<AdsSdk> adsSdk);
};

// The SDK current() starts with, defined apart from this interface by the
// platform's implementation (DefaultAdsSdk.cpp: the desktop one).
std::shared_ptr<AdsSdk> makeDefaultAdsSdk();

}  // namespace sdk
