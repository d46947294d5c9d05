#pragma once
// A banner ad: initialised once with an ad unit and a size, loaded with a
// request, then shown, hidden and moved. Calls return at once; their
// futures complete later on the SDK's thread.

#include <string>

#include "game/ads/sdk/AdFuture.h"
#include "game/ads/sdk/AdTypes.h"

namespace sdk {

class BannerView;

// Told about changes of a banner, on the SDK's thread.
class BannerViewListener {
 public:
  virtual ~BannerViewListener() = default;
  virtual void onPresentationStateChanged(BannerView* view, BannerPresentationState state) = 0;
  virtual void onBoundingBoxChanged(BannerView* view, const BoundingBox& box) = 0;
};

class BannerView {
 public:
  virtual ~BannerView() = default;

  virtual AdFuture initialize(AdParent parent, const std::string& adUnitId, AdSize size) = 0;
  virtual AdFuture initializeLastResult() const = 0;
  virtual AdFuture loadAd(const AdRequest& request) = 0;
  virtual AdFuture loadAdLastResult() const = 0;
  virtual AdFuture show() = 0;
  virtual AdFuture hide() = 0;
  virtual AdFuture moveTo(AdPosition position) = 0;

  virtual BannerPresentationState presentationState() const = 0;
  virtual BoundingBox boundingBox() const = 0;
  // Not owned; must outlive the view. nullptr switches the calls off.
  virtual void setListener(BannerViewListener* listener) = 0;
};

}  // namespace sdk
