#include <gtest/gtest.h>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "game/ads/sdk/DesktopAdPlaceholders.h"
#include "game/audio/AudioManager.h"
#include "game/puzzle/PuzzleFixture.h"
#include "game/puzzle/ScriptedChild.h"

#include "engine/ui/Button.h"

#include <filesystem>
#include <fstream>

namespace {

class ScriptedChildTest : public PuzzleFixture {
 protected:
  // A scene with nothing but the bus's end layer and the home button.
  void openBusEndLayer() {
  AudioManager::strVehicleChoose = "Bus";
  AudioManager::countMax = 12;
  eng::RefPtr<eng::Scene> scene = eng::Scene::create();
  eng::RefPtr<eng::Layer> layer = eng::Layer::create();
  scene->addChild(layer);
  game().runScene(scene);
  AudioManager::getInstance()->createHomeBtn(layer);
  AudioManager::getInstance()->createEndGame(layer);
  }
};

TEST_F(ScriptedChildTest, BuildsThePuzzleAtAChildsPace) {
  openWrittenPuzzle("Ship");
  ScriptedChild child;
  child.start();
  game().advance(3.0f);
  EXPECT_GT(puzzle()->getRightCount(), 0);
  EXPECT_LT(puzzle()->getRightCount(), 9);
  for (float t = 0; t < 30 && !game().logs().contains("WIN"); t += game().frameTime()) game().step();
  EXPECT_EQ(puzzle()->getRightCount(), 9);
  game().advance(10.0f);
  EXPECT_EQ(game().logs().count("WIN"), 1);
  EXPECT_TRUE(game().logs().contains(puzzleLeavingLine("Ship")));
}

TEST_F(ScriptedChildTest, PressesTheEndLayersNextButton) {
  openBusEndLayer();
  ScriptedChild child;
  child.start();
  game().advance(1.0f);
  EXPECT_EQ(AudioManager::strVehicleChoose, "Bus");  // not while the buttons fly in
  game().advance(2.0f);
  EXPECT_EQ(AudioManager::strVehicleChoose, "Car");
}

TEST_F(ScriptedChildTest, TapsAFullScreenAdAwayBeforeItPlaysOn) {
  openBusEndLayer();
  sdk::DesktopAdPlaceholders* ads = sdk::DesktopAdPlaceholders::getInstance();
  ads->apply({false, static_cast<int>(sdk::InterstitialPresentationState::CoveringUI), sdk::AdPosition::Top});
  ASSERT_NE(ads->getInterstitial(), nullptr);
  // Where the touches land while the panel is up (seen before the panel's own listener).
  std::vector<eng::Vec2> touches;
  auto spy = eng::EventListenerTouchOneByOne::create();
  spy->onTouchBegan = [&](eng::Touch* touch, eng::Event*) {
    if (ads->getInterstitial()) touches.push_back(touch->getLocation());
    return false;
  };
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(spy, -1);
  ScriptedChild child;
  child.start();
  game().advance(3.0f);
  ASSERT_FALSE(touches.empty());
  const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
  for (const eng::Vec2& at : touches) EXPECT_EQ(at, eng::Vec2(visible.width / 2, visible.height / 2));
  EXPECT_EQ(AudioManager::strVehicleChoose, "Bus");
  // The ad closes (the SDK hides it): the child plays on.
  ads->apply({false, static_cast<int>(sdk::InterstitialPresentationState::Hidden), sdk::AdPosition::Top});
  game().advance(1.0f);
  EXPECT_EQ(AudioManager::strVehicleChoose, "Car");
  ads->reset();
}

}  // namespace

namespace {

// A game layer with a button the script holds down: it counts the scripts
// made for it and how long the button was held.
class HoldingGame : public eng::Layer, public ScriptedGame {
 public:
  int scriptsMade = 0;
  int framesHeld = 0;
  eng::ui::Button* button = nullptr;

  std::unique_ptr<ChildScript> createChildScript() override {
    ++scriptsMade;
    struct Hold : ChildScript {
      HoldingGame* game;
      explicit Hold(HoldingGame* g) : game(g) {}
      void update(float, ChildHands& hands) override { hands.press(0, ChildHands::centreOf(game->button)); }
    };
    return std::make_unique<Hold>(this);
  }
};

TEST_F(ScriptedChildTest, PlaysTheGamesOwnScriptUntilTheEndLayerShows) {
  AudioManager::strVehicleChoose = "Car";
  eng::RefPtr<eng::Scene> scene = eng::Scene::create();
  eng::RefPtr<HoldingGame> layer(new HoldingGame());
  eng::RefPtr<eng::ui::Button> button = eng::ui::Button::create("Home/Home.png");
  button->setPosition(667.f, 375.f);
  bool held = false;
  button->addTouchEventListener([&](eng::Ref*, eng::ui::TouchEventType type) {
    held = type == eng::ui::TouchEventType::Began || type == eng::ui::TouchEventType::Moved;
  });
  layer->addChild(button);
  layer->button = button;
  scene->addChild(layer);
  game().runScene(scene);
  AudioManager::getInstance()->createHomeBtn(layer);
  ScriptedChild child;
  child.start();
  game().advance(1.f);
  EXPECT_EQ(layer->scriptsMade, 1);  // one script for the layer, run every frame
  EXPECT_TRUE(held);
  AudioManager::getInstance()->createEndGame(layer);
  game().step();
  EXPECT_FALSE(held);  // the finger is lifted as the end layer comes
  game().advance(3.f);
  EXPECT_EQ(AudioManager::strVehicleChoose, "FireTruck");  // and next is pressed
}

}  // namespace

namespace {

TEST_F(ScriptedChildTest, APuzzleWhoseGameCannotBeBuiltStaysWithItsHomeButton) {
  // A broken control panel: the race cannot be built.
  const std::filesystem::path content = dataDir() / "content";
  std::filesystem::create_directories(content / "Race");
  std::ofstream(content / "Race" / "Control.csb") << "not a scene document";
  openWrittenPuzzle("Car");
  ScriptedChild child;
  child.start();
  game().advance(40.0f);
  EXPECT_TRUE(game().logs().contains("PuzzelMode: RaceScene could not be built; the scene stays"));
  ASSERT_NE(puzzle(), nullptr);
  eng::Node* home = puzzle()->getChildByTag(PuzzelMode::kHomeButtonTag);
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->isVisible());
}

}  // namespace
