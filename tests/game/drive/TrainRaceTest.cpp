// The train ride's rules on the packaged content: the train on its ten
// wheels, boarding at station 1, the seats and their silhouettes at
// stations 2 and 3, the gifts' prizes, the scripted child's whole ride, and
// the mended faults (the drive button held into a station, station 1 with
// a wide strip).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/drive/TrainFixture.h"

namespace {

constexpr const char* kEngineSound = "Music/Train/TrainLoop.mp3";  // loop-clean

int playsOf(eng::RecordingAudioBackend& audio, const std::string& file) {
  const auto plays = audio.plays();
  return static_cast<int>(std::count_if(plays.begin(), plays.end(), [&](const auto& call) { return call.file == file; }));
}

class TrainRaceTest : public TrainFixture {
 protected:
  // The train has pulled in and the station's people are there to drag.
  bool settleAtStation() {
    return advanceUntil(
        [&]() {
          if (ride()->getTrain()->getNumberOfRunningActions() > 0) return false;
          if (ride()->getStop() != TrainRace::Stop::Station1) return true;
          for (eng::Sprite* p : ride()->getPassengers())
            if (p->getOpacity() < 255) return false;
          return true;
        },
        5.f);
  }

  eng::Sprite* passenger(int index) { return ride()->getPassengers()[static_cast<size_t>(index)]; }

  void boardAll() {
    for (int i = 0; i < TrainRace::kPassengerCount; ++i) {
      eng::Sprite* p = passenger(i);
      const bool monkey = p->getName().rfind("monkey", 0) == 0;
      dragTo(p, harness::Harness::centreOf(monkey ? ride()->getCarMonkey() : ride()->getCarDuck()));
    }
  }

  // The scripted child rides until the train stands at `stop`, settled.
  void rideTo(TrainRace::Stop stop) {
    ASSERT_TRUE(rideWithScript([&]() { return ride()->getStop() == stop; }, 200.f))
        << "stop " << static_cast<int>(ride()->getStop()) << " standing " << ride()->isStanding() << " held "
        << ride()->isGoHeld() << " enabled " << ride()->getGoButton()->isEnabled() << " front "
        << ride()->locomotiveFrontX() << " marker " << ride()->markerX(2);
    ASSERT_TRUE(settleAtStation());
  }
};

TEST_F(TrainRaceTest, TrainStandsOnItsTenWheels) {
  openRide();
  TrainRace* r = ride();
  ASSERT_EQ(r->getWheels().size(), 10u);
  const float locoY = r->getLocomotive()->getPositionY();
  game().advance(1.f);
  // Two joints a wheel, two couplings, nine gears.
  EXPECT_EQ(r->getScene()->getPhysicsWorld()->getJoints().size(), 31u);
  EXPECT_NEAR(r->getLocomotive()->getPositionY(), locoY, 15.f);
  for (eng::Sprite* car : {r->getCarMonkey(), r->getCarDuck(), r->getLocomotive()})
    EXPECT_NEAR(car->getRotation(), 0.f, 3.f) << car->getName();
  EXPECT_TRUE(game().logs().contains("CREATE ROAD"));
}

TEST_F(TrainRaceTest, HoldingTheButtonDrivesAndLettingGoStops) {
  openRide();
  game().advance(0.5f);
  const float start = ride()->locomotiveFrontX();
  holdGo();
  game().advance(2.f);
  EXPECT_TRUE(ride()->isGoHeld());
  EXPECT_EQ(ride()->getWheelSpeed(), TrainRace::kTopWheelSpeed);
  EXPECT_GT(ride()->locomotiveFrontX(), start + 1000.f);
  EXPECT_EQ(playsOf(audio(), kEngineSound), 1);
  releaseGo();
  game().advance(3.f);
  const float coasted = ride()->locomotiveFrontX();
  game().advance(1.f);
  EXPECT_EQ(ride()->getWheelSpeed(), 0);
  EXPECT_NEAR(ride()->locomotiveFrontX(), coasted, 20.f);
  EXPECT_LT(ride()->getEngineSoundId(), 0);
}

TEST_F(TrainRaceTest, PassengersBoardOnlyTheCarWithTheirSeats) {
  openRide();
  ASSERT_TRUE(driveToStop(TrainRace::Stop::Station1));
  ASSERT_TRUE(settleAtStation());
  ASSERT_EQ(ride()->getPassengers().size(), 4u);
  EXPECT_TRUE(ride()->isStanding());
  EXPECT_FALSE(ride()->getGoButton()->isEnabled());

  // A duck on the monkey car, and a monkey dropped on the locomotive: both
  // go back to their places on the platform.
  dragTo(passenger(0), harness::Harness::centreOf(ride()->getCarMonkey()));
  dragTo(passenger(1), harness::Harness::centreOf(ride()->getLocomotive()));
  EXPECT_EQ(ride()->getBoardedCount(), 0);
  for (int i : {0, 1}) {
    EXPECT_EQ(passenger(i)->getPosition(), ride()->getPassengerPlace(i));
    EXPECT_EQ(passenger(i)->getOpacity(), 255);
  }
  EXPECT_FALSE(ride()->seat("duck")->isVisible());

  dragTo(passenger(0), harness::Harness::centreOf(ride()->getCarDuck()));
  EXPECT_EQ(ride()->getBoardedCount(), 1);
  EXPECT_TRUE(ride()->seat("duck")->isVisible());
  EXPECT_FALSE(ride()->seat("duck_0")->isVisible());
  EXPECT_EQ(passenger(0)->getOpacity(), 0);
  EXPECT_TRUE(game().logs().contains("AN : 1"));
  // A boarded passenger cannot be taken again: its place stays empty.
  dragTo(passenger(0), harness::Harness::centreOf(ride()->getCarDuck()));
  EXPECT_EQ(ride()->getBoardedCount(), 1);

  boardAll();
  EXPECT_EQ(ride()->getBoardedCount(), 4);
  EXPECT_TRUE(ride()->hasBoarded());
  for (const char* name : {"duck", "duck_0", "monkey", "monkey_0"}) EXPECT_TRUE(ride()->seat(name)->isVisible());
  // The train pulls out and can be driven again.
  ASSERT_TRUE(advanceUntil([&]() { return !ride()->isStanding(); }, 3.f));
  EXPECT_EQ(ride()->getStop(), TrainRace::Stop::None);
  EXPECT_TRUE(ride()->getGoButton()->isEnabled());
}

TEST_F(TrainRaceTest, ButtonHeldIntoTheStationDoesNotDriveOffAfterBoarding) {
  openRide();
  holdGo();
  ASSERT_TRUE(advanceUntil([&]() { return ride()->getStop() == TrainRace::Stop::Station1; }, 60.f));
  // The finger is still down: the disabled button has let go of it.
  EXPECT_FALSE(ride()->isGoHeld());
  EXPECT_LT(ride()->getEngineSoundId(), 0);
  ASSERT_TRUE(settleAtStation());
  boardAll();
  ASSERT_TRUE(advanceUntil([&]() { return !ride()->isStanding(); }, 3.f));
  const float at = ride()->locomotiveFrontX();
  const int engineStarts = playsOf(audio(), kEngineSound);
  game().advance(2.f);
  EXPECT_FALSE(ride()->isGoHeld());
  EXPECT_EQ(ride()->getWheelSpeed(), 0);
  EXPECT_NEAR(ride()->locomotiveFrontX(), at, 20.f);
  EXPECT_EQ(playsOf(audio(), kEngineSound), engineStarts);
  // Lifted and pressed again, the train goes.
  releaseGo();
  game().step();
  holdGo();
  game().step();
  EXPECT_TRUE(ride()->isGoHeld());
  EXPECT_FALSE(ride()->isStanding());
  game().advance(2.f);
  EXPECT_GT(ride()->locomotiveFrontX(), at + 600.f);
  releaseGo();
}

TEST_F(TrainRaceTest, StationOneIsReachedWhateverTheStripWidth) {
  openRide();
  // Strips three times as wide: each renewal comes a long way apart.
  ride()->getBgFirst()->setScaleX(3.f);
  ride()->getBgSecond()->setScaleX(3.f);
  ride()->getBgSecond()->setPositionX(ride()->getBgFirst()->getBoundingBox().getMaxX() +
                                      ride()->getBgSecond()->getBoundingBox().size.width / 2);
  ASSERT_TRUE(driveToStop(TrainRace::Stop::Station1, 90.f));
  const eng::Vec2 station = ride()->getStation()->getPosition();
  ASSERT_TRUE(settleAtStation());
  boardAll();
  // Further strips leave station 1 where it was, passengers and all.
  holdGo();
  const int strips = ride()->getStripCount();
  ASSERT_TRUE(advanceUntil([&]() { return ride()->getStripCount() >= strips + 2; }, 60.f));
  releaseGo();
  EXPECT_LT(ride()->getStripCount(), TrainRace::kStation2Strip);
  EXPECT_EQ(ride()->getStation()->getPosition(), station);
}

TEST_F(TrainRaceTest, SeatsLeaveOnlyOntoTheirStationsSilhouettes) {
  openRide();
  rideTo(TrainRace::Stop::Station2);
  EXPECT_GE(ride()->getStripCount(), TrainRace::kStation2Strip);
  EXPECT_FALSE(ride()->isGoHeld());
  // Monkey seats stay on the train before station 3, even over a duck's
  // silhouette.
  eng::Sprite* monkeySeat = ride()->seat("monkey");
  jumpTo(monkeySeat, harness::Harness::centreOf(passenger(0)));
  EXPECT_TRUE(monkeySeat->isVisible());
  EXPECT_EQ(monkeySeat->getPosition(), ride()->seatPlace("monkey"));
  EXPECT_FALSE(ride()->isSilhouetteFilled(0));
  EXPECT_EQ(ride()->getLeftCount(), 0);

  jumpTo(ride()->seat("duck_0"), harness::Harness::centreOf(passenger(2)));
  EXPECT_FALSE(ride()->seat("duck_0")->isVisible());
  EXPECT_TRUE(ride()->isSilhouetteFilled(2));
  EXPECT_FALSE(ride()->isSilhouetteFilled(0));
  EXPECT_EQ(passenger(2)->getColor(), eng::Color3B::white());
  EXPECT_EQ(passenger(0)->getColor(), eng::Color3B::black());
  EXPECT_EQ(ride()->getLeftCount(), 1);
  // A second seat onto the filled silhouette finds no room there.
  jumpTo(ride()->seat("duck"), harness::Harness::centreOf(passenger(2)));
  EXPECT_TRUE(ride()->seat("duck")->isVisible());
  EXPECT_EQ(ride()->getLeftCount(), 1);
  jumpTo(ride()->seat("duck"), harness::Harness::centreOf(passenger(0)));
  EXPECT_TRUE(ride()->isSilhouetteFilled(0));
  EXPECT_EQ(ride()->getLeftCount(), 0);
  ASSERT_TRUE(advanceUntil([&]() { return !ride()->isStanding(); }, 3.f));
  EXPECT_EQ(ride()->getStop(), TrainRace::Stop::None);

  rideTo(TrainRace::Stop::Station3);
  EXPECT_GE(ride()->getStripCount(), TrainRace::kStation3Strip);
  // The ducks are gone with their station; the monkeys blink now.
  EXPECT_FALSE(passenger(0)->isVisible());
  EXPECT_EQ(passenger(1)->getColor(), eng::Color3B::black());
  jumpTo(ride()->seat("monkey_0"), harness::Harness::centreOf(passenger(1)));
  jumpTo(ride()->seat("monkey"), harness::Harness::centreOf(passenger(3)));
  EXPECT_TRUE(ride()->isSilhouetteFilled(1));
  EXPECT_TRUE(ride()->isSilhouetteFilled(3));
  ASSERT_TRUE(advanceUntil([&]() { return !ride()->isStanding(); }, 3.f));
}

TEST_F(TrainRaceTest, GiftWalksOnlyWhileTheButtonIsHeld) {
  openRide();
  ASSERT_TRUE(driveToStop(TrainRace::Stop::Station1));
  ASSERT_TRUE(settleAtStation());
  boardAll();
  ASSERT_TRUE(advanceUntil([&]() { return !ride()->isStanding(); }, 3.f));
  eng::Node* gift = ride()->getLocomotive()->getChildByName("spCandy");
  const float start = gift->getPositionX();
  game().advance(3.5f);  // it has flashed in
  holdGo();
  game().advance(2.5f + 0.15f);  // it sets off after 2.5 s
  releaseGo();
  const float stopped = gift->getPositionX();
  EXPECT_LT(stopped, start);
  game().advance(1.f);
  EXPECT_EQ(gift->getPositionX(), stopped);
  EXPECT_FALSE(ride()->isGiftGiven(0));
  // Pressed again, it walks on from there and reaches the locomotive.
  holdGo();
  ASSERT_TRUE(advanceUntil([&]() { return ride()->isGiftGiven(0); }, 6.f));
  releaseGo();
  EXPECT_FALSE(gift->isVisible());
  EXPECT_EQ(playsOf(audio(), "Music/Right.mp3"), 5);  // four boardings and the prize
}

TEST(TrainPrizeTest, SecondPrizeIsAlwaysAnotherOne) {
  const int expected[] = {0, 2, 3, 4, 3};
  for (int first = 1; first <= 4; ++first) {
    EXPECT_EQ(TrainRace::nextPrize(first), expected[first]) << first;
    EXPECT_NE(TrainRace::nextPrize(first), first);
  }
}

TEST_F(TrainRaceTest, ScriptedChildRidesToTheEndLayer) {
  openRide();
  bool rained = false;
  ASSERT_TRUE(rideWithScript(
      [&]() {
        rained = rained || ride()->isRaining();
        return ride()->isEnded();
      },
      300.f));
  EXPECT_TRUE(rained);
  EXPECT_FALSE(ride()->isRaining());
  for (int station = 0; station < 3; ++station) EXPECT_TRUE(ride()->isStationReached(station)) << station;
  EXPECT_EQ(ride()->getStripCount(), TrainRace::kEndStrip);
  EXPECT_TRUE(ride()->isGiftGiven(0));
  EXPECT_TRUE(ride()->isGiftGiven(1));
  // The prize on the locomotive is the second one, one of the four.
  int shown = 0;
  for (const char* name : {"pig", "fox", "monkey", "dinosaurs"})
    shown += ride()->getLocomotive()->getChildByName(name)->isVisible() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(game().logs().count("stop"), 3);
  EXPECT_TRUE(game().logs().contains("NUMAP: 31"));
  EXPECT_FALSE(game().logs().contains("no physics body"));
  // Nothing answers but the end layer; the engine is quiet.
  EXPECT_FALSE(ride()->getGoButton()->isEnabled());
  EXPECT_FALSE(ride()->isGoHeld());
  EXPECT_LT(ride()->getEngineSoundId(), 0);
  game().advance(1.f);
  EXPECT_NE(game().find("btnNext"), nullptr);
}

}  // namespace
