#pragma once
// Base of the scenes that wait for an interstitial to finish (the puzzle).
// While the scene is on stage it listens to "interstialEvent" and
// "rewardedVideoEvent"; a code of 0 means the ad is over (or there was
// none) and the scene may go on.

#include "engine/core/Ref.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/scene/Scene.h"

namespace eng {
class EventCustom;
}

class AdsScene : public eng::Layer {
 public:
  static constexpr const char* kRewardedVideoEventName = "rewardedVideoEvent";
  static constexpr int kListenerPriority = 1;

  void onEnter() override;
  void onExit() override;

  // Stores the code in _lastAdEvent and calls nextScene() on 0.
  // Subclasses override this to go on in their own way.
  virtual void onAdmobInterstitialEvent(eng::EventCustom* event);
  virtual void onAdmobRewardedVideoEvent(eng::EventCustom* event);
  // Does nothing here.
  virtual void nextScene();

  int getLastAdEvent() const { return _lastAdEvent; }

 protected:
  // The event's data as a code; false (and a log line) when it is not a
  // decimal integer.
  static bool parseCode(const eng::EventCustom* event, int& code);

  int _lastAdEvent = -1;

 private:
  eng::RefPtr<eng::EventListenerCustom> _interstitialListener;
  eng::RefPtr<eng::EventListenerCustom> _rewardedVideoListener;
};
