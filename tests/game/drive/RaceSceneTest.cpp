#include <gtest/gtest.h>

#include <cmath>

#include "game/drive/RaceFixture.h"

namespace {

using RaceSceneTest = RaceFixture;

class RaceVehicleTest : public RaceFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(RaceVehicleTest, VehicleStandsOnItsWheelsWhenTheFadeEnds) {
  openRace(GetParam());
  RaceScene* r = race();
  const float bodyY = r->getTheBody()->getPositionY();
  const float frontY = r->getWheels()[0]->getPositionY();
  game().advance(1.5f);
  // It has settled on its springs: the body hardly sank, the wheels stayed
  // under it, and it stands upright, still.
  EXPECT_NEAR(r->getTheBody()->getPositionY(), bodyY, 12.f);
  EXPECT_NEAR(r->getWheels()[0]->getPositionY(), frontY, 6.f);
  EXPECT_NEAR(bodyAngle(), 0.f, 2.f);
  EXPECT_NEAR(bodyVelocity().x, 0.f, 5.f);
  EXPECT_FALSE(r->isEnded());
}

INSTANTIATE_TEST_SUITE_P(Vehicles, RaceVehicleTest, ::testing::Values("Car", "Motocycle"));

}  // namespace

namespace {

TEST_P(RaceVehicleTest, ScriptedChildWaitsForTheGreenLightAndReachesTheFlag) {
  openRace(GetParam());
  game().advance(1.f);
  std::unique_ptr<ChildScript> script = race()->createChildScript();
  ChildHands hands;
  float t = 0;
  bool ended = advanceUntil(
      [&]() {
        if (race()->isEnded()) return true;
        script->update(game().frameTime(), hands);
        t += game().frameTime();
        if (std::fmod(t, 1.f) < 0.02f || (race()->vehicleX() > 20000 && std::fmod(t, 0.1f) < 0.02f))
          printf("t=%.1f x=%.0f y=%.0f v=%.0f ang=%.0f green=%d\n", t, race()->vehicleX(), race()->getTheBody()->getPositionY(), bodyVelocity().x, bodyAngle(), race()->isGreenLight());
        return false;
      },
      90.f);
  printf("ending %d at x=%.0f\n", (int)race()->getEnding(), race()->vehicleX());
  EXPECT_TRUE(ended);
  EXPECT_EQ(race()->getEnding(), RaceScene::Ending::Won);
}

}  // namespace
