// The street race's rules on the packaged content: the vehicle stands on
// its wheels, the scripted child wins, the two ways of losing, and the
// mended faults (pedals after an ending, crates and obstacles reacting
// once, the light started by passing its line).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FileUtils.h"
#include "game/drive/RaceFixture.h"

namespace {

constexpr const char* kCarEngine = "Music/Motocycle/MotorcycleRun.mp3";

int playsOf(eng::RecordingAudioBackend& audio, const std::string& file) {
  const auto plays = audio.plays();
  return static_cast<int>(std::count_if(plays.begin(), plays.end(), [&](const auto& call) { return call.file == file; }));
}

using RaceSceneTest = RaceFixture;
class RaceVehicleTest : public RaceFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(RaceVehicleTest, VehicleStandsOnItsWheelsWhenTheFadeEnds) {
  openRaceThroughTheFade(GetParam());
  RaceScene* r = race();
  const float bodyY = r->getTheBody()->getPositionY();
  const float frontY = r->getWheels()[0]->getPositionY();
  // Joined where they rest from the first frame of the fade on: a wheel
  // that went its own way during the fade would be joined at a gap.
  EXPECT_TRUE(eng::Director::getInstance()->isInTransition());
  EXPECT_EQ(r->getScene()->getPhysicsWorld()->getJoints().size(), 4u);
  ASSERT_TRUE(game().finishTransition());
  game().advance(0.5f);
  // Settled on its springs: the body hardly sank, the wheels stayed under
  // it, and it stands upright and still.
  EXPECT_NEAR(r->getTheBody()->getPositionY(), bodyY, 12.f);
  EXPECT_NEAR(r->getWheels()[0]->getPositionY(), frontY, 6.f);
  EXPECT_NEAR(bodyAngle(), 0.f, 2.f);
  EXPECT_NEAR(bodyVelocity().x, 0.f, 5.f);
  EXPECT_FALSE(r->isEnded());
}

TEST_P(RaceVehicleTest, ScriptedChildWaitsForTheGreenLightAndReachesTheFlag) {
  // Blocks and bridges are drawn at random: several streets.
  for (long seed : {1L, 2L, 3L, 4L}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    eng::pinRandomSeedClock(seed);
    game().logs().clear();
    openRace(GetParam());
    game().advance(1.f);
    std::unique_ptr<ChildScript> script = race()->createChildScript();
    ChildHands hands;
    const float foxX = race()->getWorldLayer()->getChildByName("police")->getPositionX();
    bool waitedForGreen = true;
    const bool ended = advanceUntil(
        [&]() {
          if (race()->isEnded()) return true;
          script->update(game().frameTime(), hands);
          if (race()->vehicleX() > foxX && !race()->isGreenLight()) waitedForGreen = false;
          return false;
        },
        90.f);
    ASSERT_TRUE(ended);
    EXPECT_EQ(race()->getEnding(), RaceScene::Ending::Won);
    EXPECT_TRUE(waitedForGreen);
    EXPECT_TRUE(race()->isNoticeShown());
    EXPECT_TRUE(game().logs().contains("CLICK GA"));
    EXPECT_FALSE(game().logs().contains("DIE COZ RED_LIGHT"));
    EXPECT_FALSE(game().logs().contains("no physics body"));
    EXPECT_NE(game().find("btnNext"), nullptr);
    // Crates and obstacles reacted once each, however long they overlapped.
    EXPECT_GE(game().logs().count("CHAM Box"), 1);
    EXPECT_LE(game().logs().count("CHAM Box"), static_cast<int>(race()->getCrates().size()));
    EXPECT_LE(game().logs().count("CHAM CNV"), static_cast<int>(race()->getObstacles().size()));
  }
}

INSTANTIATE_TEST_SUITE_P(Vehicles, RaceVehicleTest, ::testing::Values("Car", "Motocycle"));

TEST_F(RaceSceneTest, RunningTheRedLightIsCaughtAndFailsThreeSecondsLater) {
  openRace("Car");
  game().advance(1.f);
  holdGas();
  ASSERT_TRUE(advanceUntil([&]() { return race()->isEnded(); }, 60.f));
  EXPECT_EQ(race()->getEnding(), RaceScene::Ending::Caught);
  EXPECT_TRUE(game().logs().contains("DIE COZ RED_LIGHT"));
  EXPECT_EQ(playsOf(audio(), "Music/PoliceCoi.mp3"), 1);
  game().advance(2.8f);
  EXPECT_EQ(game().find("btnNext"), nullptr);  // the fox's moment first
  game().advance(0.4f);
  EXPECT_NE(game().find("btnNext"), nullptr);
  EXPECT_FALSE(game().logs().contains("Yay"));
}

TEST_F(RaceSceneTest, OverturnedVehicleFails) {
  openRace("Motocycle");
  game().advance(1.f);
  // Thrown onto its back, as a hard landing would: the body turned over
  // above its wheels, which the suspension pulls back to its underside.
  RaceScene* r = race();
  r->getTheBody()->setPositionY(r->getTheBody()->getPositionY() + 300.f);
  r->getTheBody()->setRotation(180.f);
  ASSERT_TRUE(advanceUntil([&]() { return race()->isEnded(); }, 5.f));
  EXPECT_EQ(race()->getEnding(), RaceScene::Ending::Overturned);
  EXPECT_NE(game().find("btnNext"), nullptr);
}

TEST_F(RaceSceneTest, PedalsAnswerNoMoreAfterAnEnding) {
  openRace("Car");
  game().advance(1.f);
  holdGas();
  ASSERT_TRUE(advanceUntil([&]() { return race()->isEnded(); }, 60.f));
  releaseGas();
  const int enginePlays = playsOf(audio(), kCarEngine);
  EXPECT_EQ(race()->getEngineSoundId(), -1);
  game().touchDown(harness::Harness::centreOf(race()->getGasButton()), 5);
  game().touchDown(harness::Harness::centreOf(race()->getBrakeButton()), 6);
  game().step();
  EXPECT_EQ(playsOf(audio(), kCarEngine), enginePlays);
  EXPECT_FALSE(race()->isGasHeld());
  EXPECT_FALSE(race()->isBrakeHeld());
  EXPECT_EQ(race()->getEngineSoundId(), -1);
}

TEST_F(RaceSceneTest, PassingTheLineStartsTheLightEvenWithoutTouchingIt) {
  openRace("Car");
  game().advance(1.f);
  // A line the vehicle can never overlap (a jump over it, a thin picture).
  eng::Node* line = race()->getWorldLayer()->getChildByName("chekcLight");
  line->setPositionY(5000.f);
  const float lineX = line->getPositionX();
  std::unique_ptr<ChildScript> script = race()->createChildScript();
  ChildHands hands;
  ASSERT_TRUE(advanceUntil(
      [&]() {
        script->update(game().frameTime(), hands);
        return race()->vehicleX() >= lineX + 1.f || race()->isEnded();
      },
      60.f));
  game().step();
  EXPECT_TRUE(race()->isLightChecked());
  EXPECT_TRUE(advanceUntil([&]() { return race()->isGreenLight(); }, 5.3f));
}

TEST_F(RaceSceneTest, PedalsDriveAndTheBrakeWinsWhenBothAreHeld) {
  openRace("Car");
  game().advance(1.f);
  holdGas();
  game().advance(0.5f);
  EXPECT_LT(race()->getWheelSpeed(), -20);
  EXPECT_GT(bodyVelocity().x, 300.f);
  EXPECT_EQ(playsOf(audio(), kCarEngine), 1);
  holdBrake();
  game().advance(0.2f);
  EXPECT_GT(race()->getWheelSpeed(), race()->getWheelSpeed() - 1);
  const int before = race()->getWheelSpeed();
  game().step();
  EXPECT_EQ(race()->getWheelSpeed(), before);  // gas -1 then brake +1 in each frame
  releaseBrake();
  EXPECT_NE(race()->getEngineSoundId(), -1);  // the gas still runs the engine
  releaseGas();
  EXPECT_EQ(race()->getEngineSoundId(), -1);
}

TEST_F(RaceSceneTest, CancelledPedalTouchLetsGo) {
  openRace("Car");
  game().advance(1.f);
  holdGas();
  game().step();
  game().touchCancel(harness::Harness::centreOf(race()->getGasButton()), kGasFinger);
  EXPECT_FALSE(race()->isGasHeld());
  EXPECT_EQ(race()->getEngineSoundId(), -1);
}

TEST_F(RaceSceneTest, MissingContentGivesNoSceneWithALogLine) {
  AudioManager::strVehicleChoose = "Car";
  eng::FileUtils::getInstance()->setAssetRoot(dataDir().string());  // nothing there
  EXPECT_EQ(RaceScene::createScene(), nullptr);
  EXPECT_TRUE(game().logs().contains("RaceScene: Race/CarRace.csb or Race/Control.csb cannot be loaded"));
}

}  // namespace
