// The race's touch targets in every state, on a tall phone, a phone and a
// tablet: each at least 100 units across, inside the visible area, above
// the bottom 40 units and not covered by another; the home button always
// on screen. (A check of the race's own until the shared layout check
// lands in tests/harness.)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "game/drive/RaceFixture.h"

namespace {

struct Target {
  std::string name;
  eng::Rect rect;  // on the screen, design units
};

eng::Rect screenRectOf(const eng::Node* node) {
  const eng::Size& size = node->getContentSize();
  const eng::Vec2 a = node->convertToWorldSpace({0.f, 0.f});
  const eng::Vec2 b = node->convertToWorldSpace({size.width, size.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

struct LayoutCase {
  const char* vehicle;
  int frameWidth, frameHeight;
};

class RaceLayoutTest : public RaceFixture, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  std::vector<Target> targets() {
    std::vector<Target> found;
    RaceScene* r = race();
    auto add = [&](const char* name, const eng::Node* node) {
      if (node && node->isVisible()) found.push_back({name, screenRectOf(node)});
    };
    if (auto* home = game().find("buttonHome")) add("home", home);
    if (!r->isEnded()) {
      add("brake", r->getBrakeButton());
      add("gas", r->getGasButton());
      add("jump", r->getJumpArea());
    }
    if (auto* next = game().find("btnNext")) add("next", next);
    if (auto* again = game().find("btnPlayAgain")) add("again", again);
    return found;
  }

  void checkLayout(const std::string& state) {
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    const std::vector<Target> all = targets();
    bool homeSeen = false;
    for (const Target& t : all) {
      SCOPED_TRACE(state + ": " + t.name);
      homeSeen = homeSeen || t.name == "home";
      EXPECT_GE(t.rect.size.width, 100.f);
      EXPECT_GE(t.rect.size.height, 100.f);
      EXPECT_GE(t.rect.getMinX(), 0.f);
      EXPECT_LE(t.rect.getMaxX(), visible.width);
      EXPECT_LE(t.rect.getMaxY(), visible.height);
      EXPECT_GE(t.rect.getMinY(), 40.f);
      for (const Target& other : all) {
        if (&other == &t) continue;
        EXPECT_FALSE(t.rect.intersectsRect(other.rect)) << "covered by " << other.name;
      }
    }
    EXPECT_TRUE(homeSeen) << state;
  }
};

TEST_P(RaceLayoutTest, TargetsKeepTheRulesInEveryState) {
  useFrameSize(GetParam().frameWidth, GetParam().frameHeight);
  openRace(GetParam().vehicle);
  game().advance(1.f);
  checkLayout("start");
  holdGas();
  game().advance(1.5f);  // driving, the camera drawn back
  checkLayout("driving");
  releaseGas();
  std::unique_ptr<ChildScript> script = race()->createChildScript();
  ChildHands hands;
  ASSERT_TRUE(advanceUntil(
      [&]() {
        script->update(game().frameTime(), hands);
        return race()->isLightChecked() && std::abs(bodyVelocity().x) < 40.f;
      },
      60.f));
  checkLayout("waiting at the crossing");
  ASSERT_TRUE(advanceUntil(
      [&]() {
        script->update(game().frameTime(), hands);
        return race()->isEnded();
      },
      60.f));
  game().advance(2.5f);  // the end buttons have flown in
  checkLayout("won");
}

INSTANTIATE_TEST_SUITE_P(Screens, RaceLayoutTest,
                         ::testing::Values(LayoutCase{"Car", 2340, 1080}, LayoutCase{"Car", 1334, 750},
                                           LayoutCase{"Car", 2048, 1536}, LayoutCase{"Motocycle", 2340, 1080},
                                           LayoutCase{"Motocycle", 1334, 750}, LayoutCase{"Motocycle", 2048, 1536}),
                         [](const auto& info) {
                           return std::string(info.param.vehicle) + std::to_string(info.param.frameHeight);
                         });

}  // namespace
