// The contact sheet of the train ride: each station, a gift on its way,
// the candy rain and the end, as the game draws them. Written when
// TG_SHEET_DIR is set (see docs/content.md); otherwise skipped.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/drive/TrainFixture.h"
#include "harness/Screenshot.h"

namespace {

using TrainSheetTest = TrainFixture;

TEST_F(TrainSheetTest, WritesTheRide) {
  const char* dir = std::getenv("TG_SHEET_DIR");
  if (!dir) GTEST_SKIP() << "TG_SHEET_DIR not set";
  std::unique_ptr<harness::Screenshots> shots = harness::Screenshots::open(1334, 750);
  ASSERT_NE(shots, nullptr);
  openRide();
  int n = 0;
  auto shot = [&](const std::string& what) {
    shots->capture(game(), std::string(dir) + "/train_" + std::to_string(n++) + "_" + what + ".png");
  };
  shot("start");
  const float every = std::getenv("TG_SHEET_EVERY") ? std::stof(std::getenv("TG_SHEET_EVERY")) : 0.f;
  float t = 0.f;
  rideWithScript(
      [&]() {
        t += game().frameTime();
        if (every > 0.f && t >= every) {
          t = 0.f;
          shot("t");
        }
        return ride()->isEnded();
      },
      400.f);
}

}  // namespace
