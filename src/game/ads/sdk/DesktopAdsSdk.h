#pragma once
// The ads SDK layer of a desktop run: no network and no real ads, but the
// same behaviour as far as the game can tell. Every call completes a
// little later on the SDK's own thread; errors come back as codes and
// messages; the banner and the interstitial have presentation states,
// shown on screen as plainly labelled placeholders (see
// DesktopAdPlaceholders). An interstitial closes when the child taps it or
// after a timeout.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "game/ads/sdk/ScriptedAdsSdk.h"

namespace sdk {

class DesktopAdsSdk : public AdsSdk {
 public:
  struct Options {
    std::chrono::milliseconds answerDelay{150};
    std::chrono::milliseconds interstitialTimeout{5000};
    // Puts the placeholders on screen; called on the SDK's thread. The
    // default hands each change to the main thread's placeholders.
    ScriptedAdsSdk::PresentationObserver presenter;
  };

  DesktopAdsSdk();
  explicit DesktopAdsSdk(Options options);
  ~DesktopAdsSdk() override;

  std::unique_ptr<BannerView> createBannerView() override;
  std::unique_ptr<InterstitialAd> createInterstitialAd() override;

  // The child closes the interstitial placeholder; any thread.
  void closeInterstitial();

 private:
  void run();
  void observe(const AdPresentationChange& change);

  Options _options;
  ScriptedAdsSdk _answers;
  std::mutex _mutex;
  std::condition_variable _wake;
  bool _stopping = false;
  bool _interstitialCovering = false;
  std::chrono::steady_clock::time_point _coveredSince;
  std::thread _thread;
};

}  // namespace sdk
