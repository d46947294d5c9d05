#pragma once
// Logs what the interstitial reports and passes each change of its
// presentation state on to the scenes as an "interstialEvent". Called on
// the SDK's thread: the event is raised on the main thread, through the
// director's main-thread queue.

#include "game/ads/sdk/InterstitialAd.h"

class FirebaseAdMobManager;

class LoggingInterstitialAdListener : public sdk::InterstitialAdListener {
 public:
  explicit LoggingInterstitialAdListener(FirebaseAdMobManager* manager) : _manager(manager) {}

  void onPresentationStateChanged(sdk::InterstitialAd* ad, sdk::InterstitialPresentationState state) override;

 private:
  FirebaseAdMobManager* _manager;
};
