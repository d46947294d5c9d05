#pragma once
// Plain values exchanged with the ads SDK layer.

#include <string>
#include <utility>
#include <vector>

namespace sdk {

// The native surface ads attach to (the app's activity on a phone);
// opaque to the game.
using AdParent = void*;

struct AdSize {
  int width = 320;
  int height = 50;
};

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

// The values are part of the interstitial event protocol: the state's
// number is the event's data, and 0 means the ad is gone.
enum class InterstitialPresentationState { Hidden = 0, CoveringUI = 1 };

enum class BannerPresentationState { Hidden = 0, VisibleWithoutAd = 1, VisibleWithAd = 2, CoveringUI = 3 };

// The banner's place on screen in pixels.
struct BoundingBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

enum class Gender { Unknown, Male, Female };
enum class ChildDirectedTreatment { Unspecified, Tagged, NotTagged };

// What an ad load asks for.
struct AdRequest {
  std::vector<std::string> testDeviceIds;
  std::vector<std::string> keywords;
  std::vector<std::pair<std::string, std::string>> extras;
  int birthdayDay = 0;
  int birthdayMonth = 0;
  int birthdayYear = 0;
  Gender gender = Gender::Unknown;
  ChildDirectedTreatment childDirectedTreatment = ChildDirectedTreatment::Unspecified;
};

// Error codes the SDK layer reports (0 is success).
enum AdError : int {
  kAdErrorNone = 0,
  kAdErrorUninitialized = 1,
  kAdErrorAlreadyInitialized = 2,
  kAdErrorLoadInProgress = 3,
  kAdErrorInvalidRequest = 4,
  kAdErrorNoFill = 5,
  kAdErrorNetwork = 6,
  kAdErrorNotLoaded = 7,
  kAdErrorAlreadyShown = 8,
};

}  // namespace sdk
