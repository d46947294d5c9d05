#include <map>

#include "ShipFixture.h"
#include "engine/ui/TextBMFont.h"
#include "game/puzzle/ScriptedChild.h"

using eng::Rect;
using eng::Vec2;

namespace {

struct ScreenShape {
  const char* name;
  int width, height;
};
const ScreenShape kShapes[] = {{"1334x750", 1334, 750}, {"2340x1080", 2340, 1080}, {"2048x1536", 2048, 1536}};

Rect worldBox(const eng::Node* node) {
  const eng::Size& size = node->getContentSize();
  const Vec2 a = node->convertToWorldSpace({0, 0});
  const Vec2 b = node->convertToWorldSpace({size.width, size.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Everything a child must touch: at least 100 units across, on screen and
// clear of the bottom 40 units, where wrists rest.
void expectTouchTarget(const Rect& box, const std::string& what) {
  const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
  EXPECT_GE(box.size.width, 100.f) << what;
  EXPECT_GE(box.size.height, 100.f) << what;
  EXPECT_GE(box.getMinX(), 0.f) << what;
  EXPECT_LE(box.getMaxX(), visible.width) << what;
  EXPECT_GE(box.getMinY(), 40.f) << what;
  EXPECT_LE(box.getMaxY(), visible.height) << what;
}

}  // namespace

class ShipRoundTest : public ShipFixture, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  void SetUp() override {
    ShipFixture::SetUp();
    useFrameSize(GetParam().width, GetParam().height);
  }
  // Fish not yet on the table: swimming, hanging in the claw, delivered
  // but not yet jumped, or jumping.
  int fishNotCounted() {
    return static_cast<int>(ship()->getFishes().size()) + (fisher()->hasFish() ? 1 : 0) +
           (AudioManager::pullDone ? 1 : 0) + ship()->getJumpsInFlight();
  }
  // The home button and every swimming fish, wherever it swims in the sea.
  void expectLayout(const std::string& state) {
    auto* home = game().find("buttonHome");
    ASSERT_TRUE(home) << state;
    const Rect homeBox = worldBox(home);
    expectTouchTarget(homeBox, state + ": home button");
    for (const auto& fish : ship()->getFishes()) {
      // At its smallest scale, anywhere on its track.
      const eng::Size size = fish->getContentSize();
      const float smallest = 0.5f, biggest = 1.2f;
      const float y = fish->getParent()->convertToWorldSpace(fish->getPosition()).y;
      EXPECT_GE(size.width * smallest, 100.f) << state;
      EXPECT_GE(size.height * smallest, 100.f) << state;
      const Rect band{0, y - size.height * biggest / 2, eng::Director::getInstance()->getVisibleSize().width,
                      size.height * biggest};
      expectTouchTarget({band.getMinX(), band.getMinY(), 100, band.size.height}, state + ": " + fish->getName());
      EXPECT_FALSE(band.intersectsRect(homeBox)) << state << ": " << fish->getName() << " swims under the home button";
    }
  }
};

// A whole round played by the scripted child: the fish-left counter counts
// down one per fish on the table, reaches 0 exactly when every fish of the
// round is counted, each kind as often as the round brings it, and the end
// layer follows.
TEST_P(ShipRoundTest, TheTableCountsDownToZeroAndTheEndLayerFollows) {
  openShip();
  const int start = ship()->getRemaining();
  ASSERT_GE(start, 5);
  ASSERT_LE(start, 10);
  std::map<std::string, int> expected;
  const std::vector<std::string> names = Ship::fishNamesFor(start);
  for (int i = 0; i < start; ++i) ++expected[names[static_cast<size_t>(i)]];
  expectLayout("start");

  ScriptedChild child;
  child.start();
  bool sawThrow = false, sawJump = false;
  for (float t = 0; t < 300 && !ship()->isWon(); t += game().frameTime()) {
    game().step();
    ASSERT_EQ(ship()->getRemaining(), fishNotCounted()) << "at " << t << " s";
    if (!sawThrow && fisher()->isRopeChanging()) sawThrow = true, expectLayout("throw");
    if (!sawJump && ship()->getJumpsInFlight() > 0) sawJump = true, expectLayout("jump");
  }
  child.stop();
  ASSERT_TRUE(ship()->isWon());
  EXPECT_EQ(ship()->getRemaining(), 0);
  EXPECT_TRUE(ship()->getFishes().empty());
  for (const auto& [kind, count] : expected) EXPECT_EQ(ship()->getCount(kind), count) << kind;
  EXPECT_EQ(game().find<eng::ui::TextBMFont>("table/BMF_TotalCount")->getString(), "0");
  EXPECT_TRUE(game().logs().contains("Keo TRUNG"));
  EXPECT_TRUE(game().logs().contains("XOA"));

  game().advance(Ship::kEndLayerDelay + 2.5f);  // the bursts, then the end layer's buttons fly in
  auto* next = game().find("btnNext");
  auto* again = game().find("btnPlayAgain");
  ASSERT_TRUE(next && again);
  expectTouchTarget(worldBox(next), "next");
  expectTouchTarget(worldBox(again), "play again");
  EXPECT_FALSE(worldBox(next).intersectsRect(worldBox(again)));
  expectTouchTarget(worldBox(game().find("buttonHome")), "end: home button");
  // The game takes no tap of its own after its end.
  EXPECT_EQ(ship()->getRemaining(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShipRoundTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string("s") + std::to_string(info.param.width) + "x" +
                                                       std::to_string(info.param.height); });

using ShipSceneTest = ShipFixture;

// The scene's listeners go with it: three plays leave as many listeners as
// none.
TEST_F(ShipSceneTest, NoListenerIsLeftAfterTheScene) {
  game().runScene(eng::Scene::create());
  game().step();
  const size_t before = listenerCount();
  for (int play = 0; play < 3; ++play) {
    openShip();
    game().advance(0.5f);
    game().runScene(eng::Scene::create());
    game().step();
    EXPECT_EQ(listenerCount(), before) << "after play " << play;
  }
}
