// The touch targets of the passenger games in every state a child can
// touch: at least 100 units, on screen, not covered, out of the bottom 40
// units, and the home button on screen from start to end; on a 16:9 screen,
// a tall phone and a tablet.
//
// The check itself (tests/harness/LayoutCheck.h) comes with the settings
// panel's branch; until it is merged this file holds no test.
#if __has_include("harness/LayoutCheck.h")

#include "game/games/transport/AriPlane.h"
#include "game/games/transport/Bus.h"
#include "game/transport/TransportFixture.h"
#include "harness/LayoutCheck.h"

namespace {

struct ScreenCase {
  const char* name;
  int width, height;
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

class LayoutTest : public TransportFixture, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  void SetUp() override {
    TransportFixture::SetUp();
    useFrameSize(GetParam().width, GetParam().height);
  }
  void expectLayout(const char* state, std::initializer_list<const char*> targets) {
    const harness::LayoutReport report = harness::checkLayout();
    EXPECT_TRUE(report.ok()) << state << ":\n" << report.describe();
    EXPECT_TRUE(report.isChecked("buttonHome")) << state;
    for (const char* target : targets) EXPECT_TRUE(report.isChecked(target)) << state << ": " << target;
  }
};

TEST_P(LayoutTest, Bus) {
  Bus* bus = open<Bus>();
  expectLayout("arrival", {});
  game().advance(3.9f);
  expectLayout("boarding", {"void_guest", "rabit_guest", "sheep_guest"});
  for (eng::Sprite* guest : bus->getGuests()) {
    dragOnto(guest, game().find("Root_Node/Bus/zebra_41"));
    game().advance(0.7f);
  }
  game().advance(10.f);
  expectLayout("drive", {});
  game().advance(11.f);
  ASSERT_TRUE(bus->isSchoolOpen());
  expectLayout("school", {"void_guest", "rabit_guest", "sheep_guest"});
  for (eng::Sprite* guest : bus->getGuests()) {
    dragOnto(guest, game().find("Root_Node/node3/schools_4"));
    game().advance(0.7f);
  }
  game().advance(12.f);  // the win, the bursts, the end layer and its buttons' flight
  expectLayout("end layer", {"btnNext", "btnPlayAgain"});
}

TEST_P(LayoutTest, AirPlane) {
  AriPlane* plane = open<AriPlane>();
  game().advance(3.9f);
  expectLayout("boarding", {"void_guest", "rabit_guest", "sheep_guest"});
  for (eng::Sprite* guest : plane->getGuests()) {
    dragOnto(guest, game().find("Root_Node/AirPlane/Door"));
    game().advance(0.7f);
  }
  game().advance(14.f);
  ASSERT_TRUE(plane->isFlying());
  plane->getCandies()[0]->setPositionX(-60);  // the first candy out brings the end-of-flight button
  game().advance(1.5f);
  expectLayout("flight", {"spriteEF"});
  game().tapNode(plane->getChildByName("spriteEF"));
  game().advance(22.f);  // the landing, the bursts, the end layer and its buttons' flight
  expectLayout("end layer", {"btnNext", "btnPlayAgain"});
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest,
                         ::testing::Values(ScreenCase{"Wide", 1334, 750}, ScreenCase{"TallPhone", 2340, 1080},
                                           ScreenCase{"Tablet", 2048, 1536}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#endif  // __has_include("harness/LayoutCheck.h")
