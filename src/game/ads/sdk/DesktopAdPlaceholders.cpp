#include "game/ads/sdk/DesktopAdPlaceholders.h"

namespace sdk {

DesktopAdPlaceholders* DesktopAdPlaceholders::getInstance() {
  static DesktopAdPlaceholders* instance = new DesktopAdPlaceholders();
  return instance;
}

void DesktopAdPlaceholders::apply(const AdPresentationChange& change) {
  if (change.isBanner) {
    _bannerState = change.state;
    _bannerPosition = change.position;
  } else {
    _interstitialState = change.state;
  }
  refresh();
}

void DesktopAdPlaceholders::reset() {
  _bannerState = 0;
  _bannerPosition = AdPosition::Top;
  _interstitialState = 0;
}

void DesktopAdPlaceholders::refresh() {}

}  // namespace sdk
