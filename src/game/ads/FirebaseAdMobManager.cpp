/*
 * Takes a banner and an interstitial ad through creation, loading, showing and, for the
 * interstitial, renewal. init() starts both, and update() then polls the SDK's last results to
 * move them on. Scenes learn the interstitial's outcome from a custom event carrying a code, sent
 * as 0 when there is nothing to show or a show fails. Interstitial completions change state only
 * through the main-thread queue, and a generation number makes them ignore an ad that has since
 * been replaced.
 */
#include "game/ads/FirebaseAdMobManager.h"

#include <string>

#include "engine/event/EventDispatcher.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/scene/Director.h"
#include "game/ads/AdParent.h"
#include "game/ads/sdk/AdsSdk.h"

bool FirebaseAdMobManager::interstitialAdShown = false;
int FirebaseAdMobManager::_bannerPosition = 0;

namespace {

void onMainThread(std::function<void()> task) {
  eng::Director::getInstance()->getMainThreadQueue().post(std::move(task));
}

bool isBannerOnScreen(sdk::BannerPresentationState state) {
  return state == sdk::BannerPresentationState::VisibleWithAd ||
         state == sdk::BannerPresentationState::VisibleWithoutAd;
}

}  // namespace

FirebaseAdMobManager* FirebaseAdMobManager::getInstance() {
  // The instance is never deleted, so SDK callbacks that captured this do not outlive it.
  static FirebaseAdMobManager* instance = new FirebaseAdMobManager();
  return instance;
}

FirebaseAdMobManager::FirebaseAdMobManager()
    : _bannerListener(std::make_unique<LoggingAdViewListener>(this)),
      _interstitialListener(std::make_unique<LoggingInterstitialAdListener>(this)) {}

void FirebaseAdMobManager::init(bool isRewardedVideoEnabled) {
  _isRewardedVideoEnabled = isRewardedVideoEnabled;
  initBanner();
  initInterstial();
}

void FirebaseAdMobManager::initBanner() {
  if (_isInitBanner) return;
  _bannerView = sdk::AdsSdk::current()->createBannerView();
  logMessage("Initializing the ad view.");
  _bannerView
      ->initialize(getAdParent(), eng::DeploymentSettings::current()->bannerAdUnitId,
                   sdk::AdSize{kBannerWidth, kBannerHeight})
      .onCompletion([](const sdk::AdFuture& result) {
        if (result.error() != 0)
          logMessage("ERROR: Initializing the ad view failed with error code %d and message \"%s\".",
                     result.error(), result.errorMessage().c_str());
      });
  // Set once initialisation has been started, whatever its result, so a second init() does not
  // create another view. update() checks for success itself.
  _isInitBanner = true;
}

void FirebaseAdMobManager::initInterstial() {
  if (_isInitIntertial) return;
  _interstitialAd.reset();
  interstitialAdShown = false;
  _showWaitSeconds = 0.f;
  _interstitialAd = sdk::AdsSdk::current()->createInterstitialAd();
  // Each new ad gets its own number. A task queued for ad 3 that runs after ad 4 was created finds
  // the numbers unequal and leaves the new ad's state alone.
  int generation = ++_interstitialGeneration;
  logMessage("Initializing the interstitial ad.");
  sdk::AdFuture initialised =
      _interstitialAd->initialize(getAdParent(), eng::DeploymentSettings::current()->interstitialAdUnitId);
  _isInitIntertial = true;
  initialised.onCompletion([this, generation](const sdk::AdFuture& result) {
    bool failed = result.error() != 0;
    if (failed)
      logMessage("ERROR: Initializing the interstitial ad failed with error code %d and message \"%s\".",
                 result.error(), result.errorMessage().c_str());
    onMainThread([this, generation, failed] {
      if (generation != _interstitialGeneration) return;
      // A failure clears the flag so that a later init() can create a new ad; success goes
      // straight on to loading.
      if (failed)
        _isInitIntertial = false;
      else
        loadInterstial();
    });
  });
}

sdk::AdRequest FirebaseAdMobManager::createAdRequest() const {
  sdk::AdRequest request;
  request.testDeviceIds = eng::DeploymentSettings::current()->testDeviceIds;
  request.keywords = {"AdMob", "C++", "Fun"};
  request.extras = {{"the_name_of_an_extra", "the_value_for_that_extra"}};
  request.birthdayDay = 10;
  request.birthdayMonth = 11;
  request.birthdayYear = 1976;
  request.gender = sdk::Gender::Unknown;
  request.childDirectedTreatment = sdk::ChildDirectedTreatment::Tagged;
  return request;
}

void FirebaseAdMobManager::loadBanner() {
  if (!_bannerView) return;
  // The listener is attached before the load starts, so it is in place for events the load brings.
  _bannerView->setListener(_bannerListener.get());
  logMessage("Loading the ad view.");
  _bannerView->loadAd(createAdRequest()).onCompletion([](const sdk::AdFuture& result) {
    if (result.error() == 0)
      logMessage("Loading the ad banner view completed successfully.");
    else
      logMessage("ERROR: Loading the ad banner failed with error code %d and message \"%s\".", result.error(),
                 result.errorMessage().c_str());
  });
}

void FirebaseAdMobManager::loadInterstial() {
  if (!_interstitialAd) return;
  _interstitialAd->setListener(_interstitialListener.get());
  logMessage("Loading the interstitial ad.");
  int generation = _interstitialGeneration;
  _interstitialAd->loadAd(createAdRequest()).onCompletion([this, generation](const sdk::AdFuture& result) {
    int error = result.error();
    if (error == 0) {
      logMessage("Loading the interstitial ad completed successfully.");
      return;
    }
    logMessage("Loading the interstitial ad failed.");
    logMessage("ERROR: Action failed with error code %d and message \"%s\".", error, result.errorMessage().c_str());
    // Clearing the flag lets a later init() start over; the generation test keeps a late failure
    // from clearing it for a newer ad.
    onMainThread([this, generation] {
      if (generation == _interstitialGeneration) _isInitIntertial = false;
    });
  });
}

sdk::AdPosition FirebaseAdMobManager::positionFor(int index) {
  switch (index) {
    case 0: return sdk::AdPosition::Top;
    case 1: return sdk::AdPosition::Bottom;
    case 2: return sdk::AdPosition::TopLeft;
    case 3: return sdk::AdPosition::TopRight;
    case 4: return sdk::AdPosition::BottomLeft;
    case 5: return sdk::AdPosition::BottomRight;
    default:
      // An unknown index is logged and falls back, so the banner still gets a valid place.
      logMessage("banner position %d is not one of 0..5; using the bottom", index);
      return sdk::AdPosition::Bottom;
  }
}

// A show that comes too early is only remembered, together with its position. For example,
// showBanner(true, 1) before the load leaves the request pending; update() repeats it with 1 each
// frame until _isBannerLoaded is set, and the banner then moves to the bottom and is shown. A hide
// also drops a pending show.
void FirebaseAdMobManager::showBanner(bool show, int position) {
  _bannerPosition = position;
  if (show) {
    if (!_isBannerLoaded) {
      _isBannerShowPending = true;
      return;
    }
    logMessage("show ad view");
    _bannerView->moveTo(positionFor(position));
    if (!_isBannerShown && _bannerView->presentationState() == sdk::BannerPresentationState::Hidden) {
      _isBannerShown = true;
      _bannerView->show();
    }
  } else if (_isInitBanner) {
    // A show may still be on its way (the view is not visible yet): hide
    // it too, or the banner would appear after it was put away.
    if (_isBannerShown || isBannerOnScreen(_bannerView->presentationState())) _bannerView->hide();
    _isBannerShown = false;
  }
  _isBannerShowPending = false;
}

void FirebaseAdMobManager::showInterstial() {
  // An ad that is not ready, or has already been shown and not yet renewed, is answered with code
  // 0 at once, so a waiting scene can go on.
  if (_isInterstitialReady && !interstitialAdShown) {
    _interstitialAd->show();
    interstitialAdShown = true;
    _showWaitSeconds = 0.f;
  } else {
    dispatchAdmodIntertialEvent(0);
  }
}

void FirebaseAdMobManager::dispatchAdmodIntertialEvent(int code) {
  // The code travels as decimal text, which AdsScene::parseCode() turns back into a number: 0 is
  // sent as "0".
  eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kInterstitialEventName,
                                                                          std::to_string(code));
}

void FirebaseAdMobManager::update(float dt) {
  // Runs before the load below, so a pending banner is shown at the earliest one update after its
  // load was requested.
  if (_isBannerShowPending) showBanner(true, _bannerPosition);

  if (_bannerView && _bannerView->initializeLastResult().succeeded() &&
      !_bannerView->loadAdLastResult().isValid()) {
    loadBanner();
    // Means that a load was requested, not that an ad has arrived. The test for an existing load
    // result keeps the request from being repeated every frame.
    _isBannerLoaded = true;
  }

  stepInterstitial(dt);
}

void FirebaseAdMobManager::stepInterstitial(float dt) {
  if (!_interstitialAd || !_interstitialAd->initializeLastResult().succeeded()) return;

  // Readiness is not raised again while an ad is marked as shown, although its load result still
  // reads as succeeded.
  if (_interstitialAd->loadAdLastResult().succeeded() && !interstitialAdShown) _isInterstitialReady = true;

  sdk::AdFuture shown = _interstitialAd->showLastResult();
  bool hidden = _interstitialAd->presentationState() == sdk::InterstitialPresentationState::Hidden;
  if (shown.failed()) {
    // The ad never covered the screen, so no state change will tell the
    // waiting scene: tell it here.
    logMessage("ERROR: Showing the interstitial ad failed with error code %d and message \"%s\".", shown.error(),
               shown.errorMessage().c_str());
    dispatchAdmodIntertialEvent(0);
    reinitInterstitial();
    return;
  }
  // A completed show with the ad hidden again counts as closed, and a new ad is prepared for the
  // next show. This path sends no event itself.
  if (shown.isComplete() && hidden) {
    reinitInterstitial();
    return;
  }
  if (interstitialAdShown && !shown.isComplete() && hidden) {
    // Counts only updates in which the requested ad is still hidden and its show unfinished. The
    // sum starts from 0 at each show and with each new ad.
    _showWaitSeconds += dt;
    if (_showWaitSeconds >= kShowTimeoutSeconds) {
      logMessage("Showing the interstitial ad did not finish in %.0f s; going on without it.",
                 static_cast<double>(kShowTimeoutSeconds));
      dispatchAdmodIntertialEvent(0);
      reinitInterstitial();
      return;
    }
  }

  if (_interstitialAd->loadAdLastResult().failed()) _isInitIntertial = false;
}

void FirebaseAdMobManager::reinitInterstitial() {
  logMessage("Reinitializing the interstitial ad.");
  // Both flags must be cleared first: initInterstial() returns at once while _isInitIntertial is
  // set, and the ready flag would let showInterstial() show an ad that has not loaded.
  _isInterstitialReady = false;
  _isInitIntertial = false;
  initInterstial();
}

void FirebaseAdMobManager::resetForTests() {
  _bannerView.reset();
  _interstitialAd.reset();
  _isInitBanner = _isBannerLoaded = _isBannerShowPending = _isBannerShown = false;
  _isInitIntertial = _isInterstitialReady = false;
  _isRewardedVideoEnabled = false;
  // Raised rather than set back to 0, so tasks still queued from before the reset cannot match a
  // later ad.
  ++_interstitialGeneration;
  _showWaitSeconds = 0.f;
  interstitialAdShown = false;
  _bannerPosition = 0;
}
