#pragma once
// A full-screen ad: initialised once with an ad unit, loaded with a
// request, shown once. Closing it (the user does) returns its
// presentation state to hidden. Calls return at once; their futures
// complete later on the SDK's thread.

#include <string>

#include "game/ads/sdk/AdFuture.h"
#include "game/ads/sdk/AdTypes.h"

namespace sdk {

class InterstitialAd;

// Told about changes of an interstitial, on the SDK's thread.
class InterstitialAdListener {
 public:
  virtual ~InterstitialAdListener() = default;
  virtual void onPresentationStateChanged(InterstitialAd* ad, InterstitialPresentationState state) = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;

  virtual AdFuture initialize(AdParent parent, const std::string& adUnitId) = 0;
  virtual AdFuture initializeLastResult() const = 0;
  virtual AdFuture loadAd(const AdRequest& request) = 0;
  virtual AdFuture loadAdLastResult() const = 0;
  virtual AdFuture show() = 0;
  virtual AdFuture showLastResult() const = 0;

  virtual InterstitialPresentationState presentationState() const = 0;
  // Not owned; must outlive the ad. nullptr switches the calls off.
  virtual void setListener(InterstitialAdListener* listener) = 0;
};

}  // namespace sdk
