// resetSharedGameState puts back the game's process-wide state: each row
// dirties one part, checks that it is dirty, resets and checks it is clean.
#include "game/app/SharedGameState.h"

#include <memory>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "game/ads/FirebaseAdMobManager.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/ads/sdk/AnalyticsSdk.h"
#include "game/ads/sdk/RecordingAnalyticsSdk.h"
#include "game/ads/sdk/ScriptedAdsSdk.h"
#include "game/app/GameManager.h"
#include "game/audio/AudioManager.h"
#include "game/language/LanguageManager.h"
#include "game/support/GameFixture.h"
#include "harness/ResetCase.h"

namespace {

// Shared by the row that installs an SDK and the check that compares against it. Holding the
// pointer also keeps the address from being reused, so a different address really means a
// different SDK.
std::shared_ptr<sdk::AdsSdk> gScriptedAds;
std::shared_ptr<sdk::AnalyticsSdk> gRecordingAnalytics;

// Each row holds a name, a step that dirties and a check for clean. The list is built anew on
// every call and the tests pick rows by index, so its order and length must not vary between
// calls.
std::vector<harness::ResetCase> stateCases() {
  return {
      {"shared values of AudioManager",
       [] {
         // Each value differs from what the check wants after the reset, such as 12 against 0 or
         // mode 3 against 1, so a field the reset forgets shows up.
         AudioManager::strVehicleChoose = "Bus";
         AudioManager::countMax = 12;
         AudioManager::bMusic = false;
         AudioManager::volume = 0.25f;
         AudioManager::iAugerMode = 3;
       },
       [] {
         return AudioManager::strVehicleChoose.empty() && AudioManager::countMax == 0 && AudioManager::bMusic &&
                AudioManager::volume == 1.0f && AudioManager::iAugerMode == 1;
       }},
      {"language font", [] { LanguageManager::fontName = "font_thai"; },
       [] { return LanguageManager::fontName == "font_latin"; }},
      {"game services flag", [] { GameManager::_is_setup_ios = true; }, [] { return !GameManager::_is_setup_ios; }},
      {"start settings",
       [] {
         GameManager::getInstance();
         // The check reads this key with false as its fallback, so removing the key is not enough:
         // the reset has to leave true stored.
         eng::KeyValueStore::getInstance()->setBool("GMSoundOn", false);
       },
       [] { return eng::KeyValueStore::getInstance()->getBool("GMSoundOn", false); }},
      {"ad manager", [] { FirebaseAdMobManager::interstitialAdShown = true; },
       [] { return !FirebaseAdMobManager::interstitialAdShown; }},
      {"ads SDK",
       [] {
         gScriptedAds = std::make_shared<sdk::ScriptedAdsSdk>();
         sdk::AdsSdk::setCurrent(gScriptedAds);
       },
       [] { return sdk::AdsSdk::current() != gScriptedAds; }},
      {"analytics SDK",
       [] {
         gRecordingAnalytics = std::make_shared<sdk::RecordingAnalyticsSdk>();
         sdk::AnalyticsSdk::setCurrent(gRecordingAnalytics);
       },
       [] { return sdk::AnalyticsSdk::current() != gRecordingAnalytics; }},
  };
}

// The parameter is an index into stateCases(), not the row itself.
class SharedGameStateTest : public GameFixture, public ::testing::WithParamInterface<size_t> {
 protected:
  // Resets again even when the test has failed halfway, so a dirty part can't reach the next test.
  // It runs before the two SDK pointers are dropped and the base is torn down.
  void TearDown() override {
    resetSharedGameState();
    gScriptedAds.reset();
    gRecordingAnalytics.reset();
    GameFixture::TearDown();
  }
};

TEST_P(SharedGameStateTest, ResetPutsThePartBack) {
  // The temporary list lives until the end of this whole expression, so the row stays valid
  // throughout the call.
  harness::expectResetCleans(stateCases()[GetParam()], [] { resetSharedGameState(); });
}

// The range stops before size(), so a new row in stateCases() gets its own test with no change
// here.
INSTANTIATE_TEST_SUITE_P(EveryPart, SharedGameStateTest, ::testing::Range<size_t>(0, stateCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           // Row names contain spaces, which GoogleTest doesn't accept in test
                           // names, so they are converted first.
                           return harness::testNameOf(stateCases()[info.param].name);
                         });

}  // namespace
