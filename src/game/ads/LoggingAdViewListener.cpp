/*
 * Turns the banner's state and position reports into log lines through the manager's static
 * logMessage(), so no manager state is read or changed on the SDK's thread.
 */
#include "game/ads/LoggingAdViewListener.h"

#include "game/ads/FirebaseAdMobManager.h"

void LoggingAdViewListener::onPresentationStateChanged(sdk::BannerView*, sdk::BannerPresentationState state) {
  _manager->logMessage("The ad view's PresentationState has changed to %d.", static_cast<int>(state));
}

void LoggingAdViewListener::onBoundingBoxChanged(sdk::BannerView*, const sdk::BoundingBox& box) {
  _manager->logMessage("The ad view's BoundingBox has changed to (x: %d, y: %d, width: %d, height %d).", box.x,
                       box.y, box.width, box.height);
}
