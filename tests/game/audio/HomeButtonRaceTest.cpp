// The home button against a scene change the game has already scheduled:
// the child's press wins, however the game's change is timed.
#include <gtest/gtest.h>

#include "game/audio/EndGameFixture.h"
#include "game/home/ChooseScene.h"

namespace {

// The delays sit on either side of nothing but the press: the tests tap home at 0.04, so 0.05 and
// 0.1 both come due after it.
struct ScheduledChange {
  const char* name;
  float delay;  // seconds after the game scene starts
  float fade;   // of the game's own change
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of the
// struct's raw bytes.
void PrintTo(const ScheduledChange& c, std::ostream* os) { *os << c.name; }

class HomeButtonRaceTest : public EndGameFixture, public ::testing::WithParamInterface<ScheduledChange> {
 protected:
  // The game's change, scheduled on its layer as a game would.
  void scheduleTheGamesChange() {
    // The lambda runs after this function has returned, so it captures copies. The scene goes in
    // as a raw pointer, which the fixture's `scheduled` keeps valid.
    const ScheduledChange change = GetParam();
    eng::Scene* target = scheduled;
    layer->scheduleOnce([target, change](float) {
      eng::Director::getInstance()->replaceScene(target, change.fade, eng::Color3B::white());
    }, change.delay, "leave");
  }
  bool homeIsRunning() {
    eng::Scene* running = game().runningScene();
    if (!running) return false;
    for (const auto& child : running->getChildren())
      if (dynamic_cast<ChooseScene*>(child.get())) return true;
    return false;
  }
  // Holds a reference of its own, so the scene outlives a change that is dropped and never takes
  // it over.
  eng::RefPtr<eng::Scene> scheduled = eng::Scene::create();
};

TEST_P(HomeButtonRaceTest, HomePressedJustBeforeTheGamesChangeWins) {
  scheduleTheGamesChange();
  game().advance(0.04f);
  ASSERT_TRUE(game().tapNode(homeButton()));
  ASSERT_TRUE(game().finishTransition());
  // Runs well past the longest delay, 0.1, so a change that was merely postponed would show up
  // here.
  game().advance(1.0f);
  EXPECT_TRUE(homeIsRunning());
  EXPECT_TRUE(game().logs().contains("the scene is leaving for good; a later scene change is dropped"));
  EXPECT_FALSE(eng::Director::getInstance()->isLeavingScene());
}

TEST_P(HomeButtonRaceTest, WithoutAPressTheGamesChangeHappens) {
  scheduleTheGamesChange();
  // By 0.2 the change has come due in each case. What may still run is its fade.
  game().advance(0.2f);
  ASSERT_TRUE(game().finishTransition());
  EXPECT_EQ(game().runningScene(), scheduled.get());
}

INSTANTIATE_TEST_SUITE_P(Changes, HomeButtonRaceTest,
                         ::testing::Values(ScheduledChange{"cutDuringTheHomeFade", 0.1f, 0.f},
                                           ScheduledChange{"fadeDuringTheHomeFade", 0.1f, 1.f},
                                           ScheduledChange{"frameAfterThePress", 0.05f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

using HomeButtonTest = EndGameFixture;

// Dropping later changes must end with the transition to home, or the child would be stuck there.
TEST_F(HomeButtonTest, OnceHomeHasOpenedScenesChangeAgain) {
  ASSERT_TRUE(game().tapNode(homeButton()));
  ASSERT_TRUE(game().finishTransition());
  eng::RefPtr<eng::Scene> next = eng::Scene::create();
  eng::Director::getInstance()->replaceScene(next);
  game().step();
  EXPECT_EQ(game().runningScene(), next.get());
}

}  // namespace
