// Pictures of the orchard for docs/auger-sheet.png: drilling, planting,
// watering, the pests on the fruits and a spoiled one, and the picking, in
// both tree modes. Runs only when TG_SHEET_DIR names a folder:
//   TG_SHEET_DIR=/tmp/sheet build/test/tests/game_tests --gtest_filter='AugerExcavatorSheet*'
#include <cstdlib>
#include <string>

#include "engine/core/Random.h"
#include "game/audio/AudioManager.h"
#include "game/construction/AugerExcavatorFixture.h"
#include "harness/Screenshot.h"

namespace {

using Stage = AugerExcavator::Stage;

class AugerExcavatorSheetTest : public AugerExcavatorFixture, public ::testing::WithParamInterface<int> {
 protected:
  // The base is set up before the skip because TearDown still runs for a skipped test. An empty
  // variable counts as unset.
  void SetUp() override {
    AugerExcavatorFixture::SetUp();
    const char* dir = std::getenv("TG_SHEET_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "TG_SHEET_DIR is not set";
    _dir = dir;
  }
  // Opens the game with a seed that draws `mode`.
  void openInMode(int mode) {
    // The mode is drawn while the game opens, so the seed is pinned before each openGame and the
    // result read after it. Seeds 1 to 39 are tried.
    for (long seed = 1; seed < 40; ++seed) {
      eng::pinRandomSeedClock(seed);
      openGame();
      if (AudioManager::iAugerMode == mode) return;
    }
    FAIL() << "no seed draws mode " << mode;
  }
  // Looks through the whole log so far, so a line logged earlier ends the wait at once. Running
  // out of time is not reported to the caller.
  void stepUntilLogged(const std::string& line, float seconds) {
    for (float t = 0; t < seconds && !game().logs().contains(line); t += game().frameTime()) game().step();
  }
  std::string _dir;
};

// Mode 1 adds the drilling and planting pictures; mode 2 is played straight to the watering.
TEST_P(AugerExcavatorSheetTest, TheOrchardInOneMode) {
  const int mode = GetParam();
  const std::string prefix = _dir + "/mode" + std::to_string(mode) + "_";
  std::unique_ptr<harness::Screenshots> shots = harness::Screenshots::open(1334, 750);
  ASSERT_NE(shots, nullptr);
  openInMode(mode);
  if (mode == 1) {
    ASSERT_TRUE(waitFor(Stage::Drilling));
    game().advance(1.f);
    game().tapNode(auger()->drillButton());
    game().advance(2.6f);  // the hole shows through
    EXPECT_TRUE(shots->capture(game(), prefix + "1_drilling.png"));
    ASSERT_TRUE(playUntil(Stage::Planting));
    game().advance(1.2f);
    eng::ui::Button* sapling = auger()->treeButtons()[2];
    game().touchDown(centre(sapling));
    // The finger stays down while the picture is taken, so the sapling is caught in mid-drag.
    game().touchMove(centre(sapling) + eng::Vec2{0, -200});
    EXPECT_TRUE(shots->capture(game(), prefix + "2_planting.png"));
    game().touchUp(centre(sapling) + eng::Vec2{0, -200});
  }
  ASSERT_TRUE(playUntil(Stage::Watering));
  // Waits for the second tree's spout to be marked done, at most 10 seconds, so that the picture
  // shows watering under way.
  for (float t = 0; t < 10.f && auger()->spouts()[1]->getName() != AugerExcavator::kDoneName; t += game().frameTime()) {
    game().step();
    _script->update(game().frameTime(), *_hands);
  }
  game().advance(0.3f);
  EXPECT_TRUE(shots->capture(game(), prefix + "3_watering.png"));
  ASSERT_TRUE(playUntil(Stage::Guarding));
  _hands->releaseAll();
  stepUntilLogged("SPOILED", 20.f);  // the first pest was left alone
  game().advance(2.5f);               // the next one has landed
  EXPECT_TRUE(shots->capture(game(), prefix + "4_pests.png"));
  // A butterfly, once one has come and settled.
  auto butterflyDown = [this] {
    // A negative index has to be turned away here: cast to size_t it would become a huge one.
    const int pest = auger()->pestIndex();
    if (pest < 0) return false;
    eng::Sprite* on = AugerExcavator::pestOn(auger()->fruits()[static_cast<size_t>(pest)]);
    // Exactly one action still running is what counts as settled.
    return on && on->getName() == AugerExcavator::kButterflyName && on->getNumberOfRunningActions() == 1;
  };
  for (float t = 0; t < 40.f && !butterflyDown(); t += game().frameTime()) game().step();
  // Butterflies are left to chance, so a run without one skips this picture and does not fail.
  if (butterflyDown()) {
    game().advance(0.5f);
    EXPECT_TRUE(shots->capture(game(), prefix + "4b_butterfly.png"));
  }
  ASSERT_TRUE(waitFor(Stage::Picking, 60.f));
  game().advance(2.5f);
  // Each pass drags the first fruit that is still good and breaks, which makes two drags at most.
  for (int i = 0; i < 2; ++i)
    for (eng::Sprite* fruit : auger()->fruits())
      if (AugerExcavator::isGoodFruit(fruit)) {
        game().dragNode(fruit, centre(auger()->basket()));
        break;
      }
  // Ends up with the last good fruit in the list, away from the front where the drags above began.
  eng::Sprite* held = nullptr;
  for (eng::Sprite* fruit : auger()->fruits())
    if (AugerExcavator::isGoodFruit(fruit)) held = fruit;
  ASSERT_NE(held, nullptr);
  game().touchDown(centre(held));
  game().touchMove(centre(held) + eng::Vec2{-60, -80});
  EXPECT_TRUE(shots->capture(game(), prefix + "5_picking.png"));
  game().touchUp(centre(held));
}

INSTANTIATE_TEST_SUITE_P(Modes, AugerExcavatorSheetTest, ::testing::Values(1, 2));

}  // namespace
