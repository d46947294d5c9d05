#pragma once
// Logs what the banner reports. Called on the SDK's thread; it only logs,
// which is safe from any thread.

#include "game/ads/sdk/BannerView.h"

class FirebaseAdMobManager;

class LoggingAdViewListener : public sdk::BannerViewListener {
 public:
  explicit LoggingAdViewListener(FirebaseAdMobManager* manager) : _manager(manager) {}

  void onPresentationStateChanged(sdk::BannerView* view, sdk::BannerPresentationState state) override;
  void onBoundingBoxChanged(sdk::BannerView* view, const sdk::BoundingBox& box) override;

 private:
  FirebaseAdMobManager* _manager;
};
