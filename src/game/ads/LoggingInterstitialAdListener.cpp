/*
 * Logs a state change on the thread that reports it, then posts its number for the manager to
 * dispatch later.
 */
#include "game/ads/LoggingInterstitialAdListener.h"

#include "engine/scene/Director.h"
#include "game/ads/FirebaseAdMobManager.h"

void LoggingInterstitialAdListener::onPresentationStateChanged(sdk::InterstitialAd*,
                                                               sdk::InterstitialPresentationState state) {
  int code = static_cast<int>(state);
  _manager->logMessage("InterstitialAd PresentationState has changed to %d.", code);
  // Copied so that the queued call does not need this listener to be alive.
  FirebaseAdMobManager* manager = _manager;
  eng::Director::getInstance()->getMainThreadQueue().post(
      [manager, code] { manager->dispatchAdmodIntertialEvent(code); });
}
