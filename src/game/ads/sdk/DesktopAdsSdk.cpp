/*
 * Runs a scripted SDK on a timer thread: each round waits the answer delay, closes an overdue
 * interstitial and delivers the pending answers. Presentation changes come back through observe(),
 * which notes when the screen was covered and passes them to the presenter.
 */
#include "game/ads/sdk/DesktopAdsSdk.h"

#include "engine/scene/Director.h"
#include "game/ads/sdk/DesktopAdPlaceholders.h"

namespace sdk {

namespace {

void presentOnMainThread(const AdPresentationChange& change) {
  eng::Director::getInstance()->getMainThreadQueue().post(
      [change] { DesktopAdPlaceholders::getInstance()->apply(change); });
}

}  // namespace

DesktopAdsSdk::DesktopAdsSdk() : DesktopAdsSdk(Options{}) {}

DesktopAdsSdk::DesktopAdsSdk(Options options) : _options(std::move(options)) {
  if (!_options.presenter) _options.presenter = presentOnMainThread;
  _answers.setPresentationObserver([this](const AdPresentationChange& change) { observe(change); });
  // Started last, because run() relies on the options and the observer set above.
  _thread = std::thread([this] { run(); });
}

DesktopAdsSdk::~DesktopAdsSdk() {
  {
    // Set under the lock so that the thread cannot miss the wake-up between testing the flag and
    // going to sleep.
    std::lock_guard<std::mutex> lock(_mutex);
    _stopping = true;
  }
  _wake.notify_all();
  _thread.join();
  // Only after the join, when the thread can no longer be delivering to the observer.
  _answers.setPresentationObserver({});
}

std::unique_ptr<BannerView> DesktopAdsSdk::createBannerView() { return _answers.createBannerView(); }

std::unique_ptr<InterstitialAd> DesktopAdsSdk::createInterstitialAd() { return _answers.createInterstitialAd(); }

void DesktopAdsSdk::closeInterstitial() { _answers.closeInterstitial(); }

void DesktopAdsSdk::observe(const AdPresentationChange& change) {
  if (!change.isBanner) {
    std::lock_guard<std::mutex> lock(_mutex);
    _interstitialCovering = change.state == static_cast<int>(InterstitialPresentationState::CoveringUI);
    _coveredSince = std::chrono::steady_clock::now();
  }
  // Called after the lock is released, so a presenter may call back into this object.
  _options.presenter(change);
}

void DesktopAdsSdk::run() {
  std::unique_lock<std::mutex> lock(_mutex);
  while (!_stopping) {
    _wake.wait_for(lock, _options.answerDelay, [this] { return _stopping; });
    if (_stopping) break;
    bool timedOut = _interstitialCovering &&
                    std::chrono::steady_clock::now() - _coveredSince >= _options.interstitialTimeout;
    // Delivery can lead to observe(), which takes this same mutex; holding it here would deadlock.
    lock.unlock();
    // The close is delivered with this round's answers.
    if (timedOut) _answers.closeInterstitial();
    _answers.deliver();
    lock.lock();
  }
}

}  // namespace sdk
