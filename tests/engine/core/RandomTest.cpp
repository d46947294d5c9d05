/*
 * Compares Random48 with the C library's drand48 family and checks the shared generator, its range
 * helpers and the clock that seeds it. Generator and clock belong to the whole process, so the
 * tests that use them first set a known seed or pin.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>

namespace {

TEST(RandomTest, MatchesPosixDrand48FamilyBitForBit) {
  for (long seed : {0L, 1L, 42L, 1700000000L, -5L}) {
    eng::Random48 ours(seed);
    ::srand48(seed);
    // Mixes the three kinds of draw on one state, so a kind that moved the state by a wrong number
    // of steps would spoil the draws after it.
    for (int i = 0; i < 200; ++i) {
      switch (i % 3) {
        case 0: ASSERT_EQ(ours.lrand48(), ::lrand48()) << "seed " << seed << " draw " << i; break;
        case 1: ASSERT_EQ(ours.drand48(), ::drand48()) << "seed " << seed << " draw " << i; break;
        case 2: ASSERT_EQ(ours.mrand48(), ::mrand48()) << "seed " << seed << " draw " << i; break;
      }
    }
  }
}

TEST(RandomTest, UniformHelpersStayInRangeAndReachBothEnds) {
  // A fixed seed gives the same 2000 draws on each run.
  eng::randomGenerator().srand48(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int v = eng::randomInt(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LE(v, 6);
    sawLow |= v == 3;
    sawHigh |= v == 6;
    float f = eng::randomFloat(-1.f, 2.f);
    ASSERT_GE(f, -1.f);
    // The float range leaves out its upper end, whereas randomInt(3, 6) can return 6.
    ASSERT_LT(f, 2.f);
  }
  EXPECT_TRUE(sawLow);
  EXPECT_TRUE(sawHigh);
  EXPECT_EQ(eng::randomInt(5, 5), 5);
}

TEST(RandomTest, SeedingFromAPinnedClockRepeatsTheDraws) {
  eng::pinRandomSeedClock(1234);
  eng::seedRandomFromClock();
  const long first = eng::randomGenerator().lrand48();
  // Moves the state on, so the repeat below can only come from seeding again.
  eng::randomGenerator().lrand48();
  eng::seedRandomFromClock();
  EXPECT_EQ(eng::randomGenerator().lrand48(), first);
  eng::Random48 expected(1234);
  expected.lrand48();
  // The state is exactly one draw past seed 1234, so seeding itself uses up no draw.
  EXPECT_EQ(eng::randomGenerator().state(), expected.state());
  eng::resetRandom();
}

TEST(RandomTest, AnUnpinnedClockIsTheTimeOfDay) {
  // Pinned first, so that nullopt has a pin to take away.
  eng::pinRandomSeedClock(5);
  eng::pinRandomSeedClock(std::nullopt);
  const long before = static_cast<long>(std::time(nullptr));
  const long clock = eng::randomSeedClock();
  const long after = static_cast<long>(std::time(nullptr));
  EXPECT_GE(clock, before);
  EXPECT_LE(clock, after);
  eng::seedRandomFromClock();
  eng::Random48 expected(clock);
  // The same second, unless the clock turned over in between.
  if (static_cast<long>(std::time(nullptr)) == clock) {
    EXPECT_EQ(eng::randomGenerator().state(), expected.state());
  }
}

}  // namespace
