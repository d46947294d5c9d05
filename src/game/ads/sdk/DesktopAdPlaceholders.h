#pragma once
// What the desktop ads layer puts on screen in place of real ads: a strip
// marked "AD" where the banner would be, and a panel marked "AD" over the
// whole screen while an interstitial covers it (a tap on it closes it).
// They are added on top of the running scene when an ad appears. Main
// thread only: the SDK's thread hands each change over through the
// director's main-thread queue.

#include "engine/core/Ref.h"
#include "game/ads/sdk/AdPlaceholderNode.h"
#include "game/ads/sdk/ScriptedAdsSdk.h"

namespace sdk {

class DesktopAdPlaceholders {
 public:
  static DesktopAdPlaceholders* getInstance();

  // The banner is 320 x 50 on a phone screen about 667 wide: in the
  // game's 1334-wide design that is twice as large.
  static constexpr float kBannerWidth = 640.f;
  static constexpr float kBannerHeight = 100.f;
  // Above everything the game draws.
  static constexpr float kGlobalZ = 10000.f;

  void apply(const AdPresentationChange& change);

  // The placeholders on screen now (nullptr when not shown).
  AdPlaceholderNode* getBanner() const { return _banner; }
  AdPlaceholderNode* getInterstitial() const { return _interstitial; }

  // Forgets the placeholders (tests).
  void reset();

 private:
  DesktopAdPlaceholders() = default;
  void showBanner(AdPosition position);
  void showInterstitial();
  static void remove(eng::RefPtr<AdPlaceholderNode>& node);

  eng::RefPtr<AdPlaceholderNode> _banner;
  eng::RefPtr<AdPlaceholderNode> _interstitial;
};

}  // namespace sdk
