// Every touch target of the rescue games in every state, on a 16:9 screen,
// a tall phone and a tablet: big enough and above the wrists' band, with
// the home button on the screen.

#include <gtest/gtest.h>

#include <functional>

#include "game/audio/AudioManager.h"
#include "game/games/transport/FireTruck.h"
#include "game/games/transport/Police.h"
#include "game/puzzle/ScriptedChild.h"
#include "game/rescue/RescueLayout.h"
#include "game/support/GameFixture.h"

namespace {

struct Screen {
  int width, height;
};

class RescueLayoutTest : public GameFixture, public ::testing::WithParamInterface<Screen> {
 protected:
  template <class Game>
  Game* start(const char* vehicle, eng::RefPtr<eng::Scene> (*createScene)()) {
    useFrameSize(GetParam().width, GetParam().height);
    AudioManager::strVehicleChoose = vehicle;
    game().runScene(createScene());
    for (const auto& child : game().runningScene()->getChildren())
      if (auto* layer = dynamic_cast<Game*>(child.get())) return layer;
    return nullptr;
  }
  // Lets the scripted child play until `reached` holds (at most a minute).
  bool playUntil(const std::function<bool()>& reached) {
    ScriptedChild child;
    child.start();
    for (int i = 0; i < 3000; ++i) {
      if (reached()) return true;
      game().step();
    }
    return reached();
  }
  void expectHome() { rescue_layout::expectHomeButtonOnScreen(game().find("buttonHome")); }
};

TEST_P(RescueLayoutTest, FireTruckTargets) {
  FireTruck* truck = start<FireTruck>("FireTruck", &FireTruck::createScene);
  ASSERT_NE(truck, nullptr);
  expectHome();
  game().advance(4.f);
  ASSERT_TRUE(truck->isTouchOn());
  rescue_layout::expectTouchTarget(truck->getCannon(), "the cannon");
  expectHome();
  ASSERT_TRUE(playUntil([&] { return truck->isCannonTapped() && truck->getWaterJet()->getNumberOfRunningActions() == 0; }));
  rescue_layout::expectTouchTarget(truck->getWaterJet(), "the water jet");
  expectHome();
  ASSERT_TRUE(playUntil([&] { return truck->isGameWon(); }));
  expectHome();
}

TEST_P(RescueLayoutTest, PoliceTargets) {
  Police* police = start<Police>("Police", &Police::createScene);
  ASSERT_NE(police, nullptr);
  rescue_layout::expectTouchTarget(police->getArea(Police::kFoxArea), "the fox");
  expectHome();
  ASSERT_TRUE(playUntil([&] { return police->isCarArrived(); }));
  rescue_layout::expectTouchTarget(police->getArea(Police::kRearDoor), "the rear door");
  rescue_layout::expectTouchTarget(police->getArea(Police::kFoxArea), "the scared fox");
  expectHome();
  ASSERT_TRUE(playUntil([&] { return police->getCarButton() != nullptr; }));
  rescue_layout::expectTouchTarget(police->getCarButton(), "the car");
  ASSERT_TRUE(playUntil([&] { return police->isTurn3(); }));
  rescue_layout::expectTouchTarget(police->getArea(Police::kRearDoor), "the rear door at the station");
  rescue_layout::expectTouchTarget(police->getArea(Police::kFrontDoor), "the front door at the station");
  expectHome();
  ASSERT_TRUE(playUntil([&] { return police->getEscort() != nullptr; }));
  game().advance(0.5f);
  rescue_layout::expectTouchTarget(police->getEscort(), "the rabbit and the fox");
  expectHome();
}

INSTANTIATE_TEST_SUITE_P(Screens, RescueLayoutTest,
                         ::testing::Values(Screen{1334, 750}, Screen{2340, 1080}, Screen{2048, 1536}, Screen{1334, 616},
                                           Screen{1334, 1001}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
