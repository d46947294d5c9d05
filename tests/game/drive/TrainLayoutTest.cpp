// The train ride's touch targets in every state, on the design screen, two
// wide phones and a tablet: big enough, on the screen, apart, out of the
// bottom band, with the home button there from start to end.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/drive/TrainFixture.h"
#include "harness/ExpectLayout.h"
#include "harness/LayoutCheck.h"

namespace {

class TrainLayoutTest : public TrainFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void expectLayout(const std::string& state, const std::vector<std::string>& names) {
    harness::expectLayout(state, names);
  }

  // The scripted child rides on until the train stands settled at `stop`.
  bool rideTo(TrainRace::Stop stop) {
    return rideWithScript(
        [&]() {
          if (ride()->getStop() != stop || ride()->getTrain()->getNumberOfRunningActions() > 0) return false;
          for (eng::Sprite* p : ride()->getPassengers())
            if (stop == TrainRace::Stop::Station1 && p->getOpacity() < 255) return false;
          return true;
        },
        200.f);
  }
};

TEST_P(TrainLayoutTest, TouchTargetsAreBigOnScreenAndApart) {
  useFrameSize(GetParam().first, GetParam().second);
  openRide();
  game().advance(0.5f);
  expectLayout("start", {"buttonHome", "btnLeft", "BtnRight"});
  ASSERT_TRUE(rideTo(TrainRace::Stop::Station1));
  expectLayout("station 1", {"buttonHome", "duck", "monkey", "duck_0", "monkey_0"});
  ASSERT_TRUE(rideTo(TrainRace::Stop::Station2));
  expectLayout("station 2", {"buttonHome", "duck", "duck_0", "monkey", "monkey_0"});
  ASSERT_TRUE(rideTo(TrainRace::Stop::Station3));
  expectLayout("station 3", {"buttonHome", "monkey", "monkey_0"});
  ASSERT_TRUE(rideWithScript([&]() { return ride()->isEnded(); }, 200.f));
  game().advance(2.5f);  // the end layer's buttons are in
  expectLayout("end", {"buttonHome", "btnNext"});
}

INSTANTIATE_TEST_SUITE_P(Screens, TrainLayoutTest,
                         ::testing::Values(std::make_pair(1334, 750), std::make_pair(2340, 1080),
                                           std::make_pair(2520, 1080), std::make_pair(2048, 1536)),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
