#pragma once
// An ads SDK layer whose every answer is chosen by the caller: each
// initialise, load and show succeeds, fails with a given code and message,
// or never completes. Nothing happens by itself: results and listener
// calls wait until deliver() runs them, on the calling thread, or
// deliverOnOtherThread() does, on a thread of its own (as the real SDK
// would). Every call the game makes is recorded. For tests and scripted
// headless runs; the desktop layer runs on it too.
//
// Like the real SDK, it refuses calls out of order (a load before a
// successful initialise, a show before a successful load, a second
// initialise or show) and an empty ad unit id, with an error code.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/sdk/AdsSdk.h"

namespace sdk {

enum class ScriptedOutcome { Succeed, Fail, Hang };

struct ScriptedAnswer {
  ScriptedOutcome outcome = ScriptedOutcome::Succeed;
  int errorCode = kAdErrorNoFill;
  std::string errorMessage = "No fill";
};

struct ScriptedAdScript {
  ScriptedAnswer initialize;
  ScriptedAnswer load;
  ScriptedAnswer show;
};

// A banner or an interstitial changed what it shows.
struct AdPresentationChange {
  bool isBanner = true;
  int state = 0;  // the BannerPresentationState or InterstitialPresentationState
  AdPosition position = AdPosition::Top;  // banners only
};

class ScriptedAdsSdk : public AdsSdk {
 public:
  ScriptedAdsSdk();
  ~ScriptedAdsSdk() override;

  std::unique_ptr<BannerView> createBannerView() override;
  std::unique_ptr<InterstitialAd> createInterstitialAd() override;

  // The answers of calls made from now on.
  void setBannerScript(const ScriptedAdScript& script);
  void setInterstitialScript(const ScriptedAdScript& script);

  // Told of every change of what an ad shows, on the delivering thread,
  // before the ad's listener (the desktop layer draws its placeholders
  // from it).
  using PresentationObserver = std::function<void(const AdPresentationChange&)>;
  void setPresentationObserver(PresentationObserver observer);

  // Runs every result and listener call that is due, in order; returns
  // how many ran. Calls that become due while delivering wait for the
  // next delivery.
  size_t deliver();
  size_t deliverOnOtherThread();
  size_t pendingDeliveries() const;

  // The child closes the interstitial that covers the screen (delivered
  // like any other SDK callback). Returns false when none covers it.
  bool closeInterstitial();

  // Every call in order, as text: "banner.initialize <unit> 320x50",
  // "banner.load", "banner.show", "banner.hide", "banner.moveTo <index>",
  // "interstitial.initialize <unit>", "interstitial.load",
  // "interstitial.show".
  std::vector<std::string> calls() const;
  int countCalls(const std::string& call) const;
  void clearCalls();
  // The request of the last load of either kind.
  AdRequest lastRequest() const;

  struct Core;

 private:
  std::shared_ptr<Core> _core;
};

}  // namespace sdk
