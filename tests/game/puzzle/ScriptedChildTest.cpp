#include <gtest/gtest.h>

#include "game/audio/AudioManager.h"
#include "game/puzzle/PuzzleFixture.h"
#include "game/puzzle/ScriptedChild.h"

namespace {

using ScriptedChildTest = PuzzleFixture;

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
  EXPECT_TRUE(game().logs().contains(dispatchLogOf("Ship")));
}

TEST_F(ScriptedChildTest, PressesTheEndLayersNextButton) {
  AudioManager::strVehicleChoose = "Bus";
  AudioManager::countMax = 12;
  eng::RefPtr<eng::Scene> scene = eng::Scene::create();
  eng::RefPtr<eng::Layer> layer = eng::Layer::create();
  scene->addChild(layer);
  game().runScene(scene);
  AudioManager::getInstance()->createHomeBtn(layer);
  AudioManager::getInstance()->createEndGame(layer);
  ScriptedChild child;
  child.start();
  game().advance(1.0f);
  EXPECT_EQ(AudioManager::strVehicleChoose, "Bus");  // not while the buttons fly in
  game().advance(2.0f);
  EXPECT_EQ(AudioManager::strVehicleChoose, "Car");
}

}  // namespace
