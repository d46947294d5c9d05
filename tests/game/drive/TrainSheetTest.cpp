// The contact sheet of the train ride: station 1 with its passengers, a
// gift character on its way and its prize, the ducks' and the monkeys'
// silhouettes at stations 2 and 3, the candy rain and the end layer, as
// the game draws them on three screens. Written when TG_SHEET_DIR is set
// (see docs/content.md); otherwise skipped.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/drive/TrainFixture.h"
#include "harness/Screenshot.h"

namespace {

class TrainSheetTest : public TrainFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(TrainSheetTest, WritesTheRide) {
  const char* dir = std::getenv("TG_SHEET_DIR");
  if (!dir) GTEST_SKIP() << "TG_SHEET_DIR not set";
  const auto [width, height] = GetParam();
  useFrameSize(width, height);
  std::unique_ptr<harness::Screenshots> shots = harness::Screenshots::open(width, height);
  ASSERT_NE(shots, nullptr);
  openRide();
  const std::string prefix = std::string(dir) + "/train_" + std::to_string(height) + "_";
  auto settled = [&](TrainRace::Stop stop) {
    return ride()->getStop() == stop && ride()->getTrain()->getNumberOfRunningActions() == 0 &&
           (stop != TrainRace::Stop::Station1 || ride()->getPassengers().back()->getOpacity() == 255);
  };
  eng::Node* gift = ride()->getLocomotive()->getChildByName("spCandy");
  const float giftX = gift->getPositionX();
  float rainTime = 0.f;
  // Each moment once, in the order the ride meets them.
  std::vector<std::pair<std::string, std::function<bool()>>> moments = {
      {"1_station1", [&]() { return settled(TrainRace::Stop::Station1); }},
      {"2_gift", [&]() { return gift->isVisible() && gift->getPositionX() < giftX - 20.f; }},
      {"3_prize", [&]() { return ride()->isGiftGiven(0); }},
      {"4_station2", [&]() { return settled(TrainRace::Stop::Station2); }},
      {"5_station3", [&]() { return settled(TrainRace::Stop::Station3); }},
      {"6_rain", [&]() { return ride()->isRaining() && (rainTime += game().frameTime()) > 2.f; }},
      {"7_end", [&]() { return ride()->isEnded() && (rainTime += game().frameTime()) > 4.5f; }},
  };
  size_t next = 0;
  ASSERT_TRUE(rideWithScript(
      [&]() {
        if (next < moments.size() && moments[next].second()) {
          if (moments[next].first == "3_prize") game().advance(0.6f);
          shots->capture(game(), prefix + moments[next].first + ".png");
          ++next;
        }
        return next == moments.size();
      },
      300.f));
}

INSTANTIATE_TEST_SUITE_P(Screens, TrainSheetTest,
                         ::testing::Values(std::make_pair(1334, 750), std::make_pair(2340, 1080),
                                           std::make_pair(2048, 1536)),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
