#pragma once
// Owns the banner and the interstitial and drives them, from the puzzle's
// per-frame step, through their life: created, initialising, loading,
// ready, shown, closed and created afresh. Tells the scenes through the
// custom event "interstialEvent" (data: the decimal presentation state,
// 0 = nothing covers the screen any more) when an interstitial has closed
// or cannot be shown.
//
// Main thread only. The SDK completes its calls on its own thread; every
// completion that changes this manager's state is handed to the main
// thread through the director's queue. A node only so that it can take
// part in the engine's update like other objects; it is never added to a
// scene.

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/ads/LoggingAdViewListener.h"
#include "game/ads/LoggingInterstitialAdListener.h"
#include "game/ads/sdk/AdTypes.h"
#include "game/ads/sdk/BannerView.h"
#include "game/ads/sdk/InterstitialAd.h"

class FirebaseAdMobManager : public eng::Node {
 public:
  static FirebaseAdMobManager* getInstance();

  static constexpr const char* kInterstitialEventName = "interstialEvent";
  static constexpr int kBannerWidth = 320;
  static constexpr int kBannerHeight = 50;
  // An interstitial whose show has neither completed nor covered the
  // screen after this long is given up, so that the child's game goes on.
  static constexpr float kShowTimeoutSeconds = 5.f;

  // Starts the banner and the interstitial. The rewarded video is only
  // remembered: this game never makes one.
  void init(bool isRewardedVideoEnabled);
  void initBanner();
  void initInterstial();

  // `position` 0..5: top, bottom, top left, top right, bottom left, bottom
  // right. A show before the banner's load was requested waits and is
  // replayed by update() at the last position asked for.
  void showBanner(bool show, int position);
  // Shows the loaded interstitial, or raises "interstialEvent" "0" at once.
  void showInterstial();
  void update(float dt) override;

  sdk::AdRequest createAdRequest() const;
  void loadBanner();
  void loadInterstial();
  void setIsInitIntertial(bool value) { _isInitIntertial = value; }
  void dispatchAdmodIntertialEvent(int code);

  // Writes `text` to the log with its printf placeholders filled from
  // `values`. Safe from any thread.
  template <class... Values>
  static void logMessage(const char* text, Values... values) {
    if constexpr (sizeof...(Values) == 0)
      eng::log("%s", text);
    else
      eng::log(text, values...);
  }

  static sdk::AdPosition positionFor(int index);

  bool isInitBanner() const { return _isInitBanner; }
  bool isBannerLoaded() const { return _isBannerLoaded; }
  bool isBannerShowPending() const { return _isBannerShowPending; }
  bool isBannerShown() const { return _isBannerShown; }
  bool isInitIntertial() const { return _isInitIntertial; }
  bool isInterstitialReady() const { return _isInterstitialReady; }
  bool isRewardedVideoEnabled() const { return _isRewardedVideoEnabled; }
  sdk::BannerView* getBannerView() const { return _bannerView.get(); }
  sdk::InterstitialAd* getInterstitialAd() const { return _interstitialAd.get(); }

  // The current interstitial has been shown.
  static bool interstitialAdShown;
  // The last banner position asked for, 0..5.
  static int _bannerPosition;

  // Drops the banner and the interstitial and clears every flag, as a
  // fresh process (tests).
  void resetForTests();

 private:
  FirebaseAdMobManager();
  void stepInterstitial(float dt);
  void reinitInterstitial();

  std::unique_ptr<sdk::BannerView> _bannerView;
  std::unique_ptr<sdk::InterstitialAd> _interstitialAd;
  std::unique_ptr<LoggingAdViewListener> _bannerListener;
  std::unique_ptr<LoggingInterstitialAdListener> _interstitialListener;
  bool _isInitBanner = false;
  bool _isBannerLoaded = false;
  bool _isBannerShowPending = false;
  bool _isBannerShown = false;
  bool _isInitIntertial = false;
  bool _isInterstitialReady = false;

  bool _isRewardedVideoEnabled = false;
  // Counts the interstitials made, so that a completion of one that has
  // been replaced meanwhile is ignored.
  int _interstitialGeneration = 0;
  // How long the current show has waited without covering the screen.
  float _showWaitSeconds = 0.f;
};
