#pragma once
// What the desktop ads layer puts on screen in place of real ads: a strip
// labelled as an ad banner where the banner would be, and a panel labelled
// as an ad over the whole screen while an interstitial covers it (a tap
// on it closes it). Main thread only; the SDK's thread hands changes over
// through the director's main-thread queue.

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "game/ads/sdk/ScriptedAdsSdk.h"

namespace sdk {

class DesktopAdPlaceholders {
 public:
  static DesktopAdPlaceholders* getInstance();

  void apply(const AdPresentationChange& change);

  bool isBannerShown() const { return _bannerState != 0; }
  AdPosition getBannerPosition() const { return _bannerPosition; }
  bool isInterstitialShown() const { return _interstitialState != 0; }

  // Forgets the placeholders (tests).
  void reset();

 private:
  DesktopAdPlaceholders() = default;
  void refresh();

  int _bannerState = 0;
  AdPosition _bannerPosition = AdPosition::Top;
  int _interstitialState = 0;
};

}  // namespace sdk
