// Every touch target of the rescue games in every state, on a 16:9 screen,
// a tall phone and a tablet, against the house rules of the shared layout
// check, with the home button on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/audio/AudioManager.h"
#include "game/games/transport/FireTruck.h"
#include "game/games/transport/Police.h"
#include "game/puzzle/ScriptedChild.h"
#include "harness/LayoutCheck.h"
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
  // The house rules hold for everything the child can touch now, the home
  // button included, and each of `targets` is among what was checked.
  void expectLayout(const std::string& state, std::initializer_list<const eng::Node*> targets = {}) {
    const harness::LayoutReport report = harness::checkLayout();
    EXPECT_TRUE(report.ok()) << state << ":\n" << report.describe();
    EXPECT_TRUE(report.isChecked("buttonHome")) << state << ": the home button";
    for (const eng::Node* target : targets) {
      ASSERT_NE(target, nullptr) << state;
      EXPECT_TRUE(std::any_of(report.checked.begin(), report.checked.end(),
                              [&](const harness::TouchTarget& checked) { return checked.node == target; }))
          << state << ": " << harness::nodePath(target) << " is not among the targets";
    }
  }
};

TEST_P(RescueLayoutTest, FireTruckTargets) {
  FireTruck* truck = start<FireTruck>("FireTruck", &FireTruck::createScene);
  ASSERT_NE(truck, nullptr);
  expectLayout("arriving");
  game().advance(4.f);
  ASSERT_TRUE(truck->isTouchOn());
  expectLayout("the cannon waits", {truck->getCannon()});
  ASSERT_TRUE(playUntil([&] { return truck->isCannonTapped() && truck->getWaterJet()->getNumberOfRunningActions() == 0; }));
  expectLayout("the jet is up", {truck->getJetGrip()});
  ASSERT_TRUE(playUntil([&] { return truck->isGameWon(); }));
  expectLayout("won");
}

TEST_P(RescueLayoutTest, PoliceTargets) {
  Police* police = start<Police>("Police", &Police::createScene);
  ASSERT_NE(police, nullptr);
  expectLayout("the fox runs", {police->getArea(Police::kFoxArea)});
  ASSERT_TRUE(playUntil([&] { return police->isCarArrived(); }));
  expectLayout("the car has come", {police->getArea(Police::kRearDoor), police->getArea(Police::kFoxArea)});
  ASSERT_TRUE(playUntil([&] { return police->getCarButton() != nullptr; }));
  expectLayout("the car to drive", {police->getCarButton()});
  ASSERT_TRUE(playUntil([&] { return police->isTurn3(); }));
  expectLayout("at the station", {police->getArea(Police::kRearDoor), police->getArea(Police::kFrontDoor)});
  ASSERT_TRUE(playUntil([&] { return police->getEscort() != nullptr; }));
  game().advance(0.5f);
  expectLayout("the escort", {police->getEscort()});
}

INSTANTIATE_TEST_SUITE_P(Screens, RescueLayoutTest,
                         ::testing::Values(Screen{1334, 750}, Screen{2340, 1080}, Screen{2048, 1536}, Screen{1334, 616},
                                           Screen{1334, 1001}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
