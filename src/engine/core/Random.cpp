/*
 * Implements a 48-bit linear congruential generator and the helpers that draw from one shared
 * instance. Each draw advances the state once and shifts or scales it to the wanted range, so the
 * same seed and the same order of calls give the same numbers. The seed comes from the real clock,
 * or from the pinned value while one is set.
 */
#include "engine/core/Random.h"

#include <atomic>
#include <ctime>

namespace eng {

namespace {
constexpr uint64_t kMask48 = (uint64_t{1} << 48) - 1;
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
}  // namespace

void Random48::srand48(long seed) {
  // Only the low 32 bits of the seed count; seed 1 gives the state 0x1330E.
  _x = ((static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330E) & kMask48;
}

uint64_t Random48::next() {
  _x = (kMultiplier * _x + kIncrement) & kMask48;
  return _x;
}

long Random48::lrand48() { return static_cast<long>(next() >> 17); }

long Random48::mrand48() { return static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(next() >> 16))); }

double Random48::drand48() { return static_cast<double>(next()) / static_cast<double>(uint64_t{1} << 48); }

Random48& randomGenerator() {
  static Random48 generator;
  return generator;
}

namespace {
// Read and written on the main thread only, like the generator; atomic so
// that a stray reader elsewhere sees a whole value.
std::atomic<bool> gClockPinned{false};
std::atomic<long> gPinnedSeconds{0};
}  // namespace

long randomSeedClock() {
  if (gClockPinned.load()) return gPinnedSeconds.load();
  return static_cast<long>(std::time(nullptr));
}

void pinRandomSeedClock(std::optional<long> seconds) {
  gPinnedSeconds.store(seconds.value_or(0));
  gClockPinned.store(seconds.has_value());
}

void seedRandomFromClock() { randomGenerator().srand48(randomSeedClock()); }

void resetRandom() {
  pinRandomSeedClock(std::nullopt);
  randomGenerator().srand48(0);
}

int randomInt(int low, int high) {
  if (high < low) return low;
  // Low 1 and high 6 give a span of 6, so a draw of 0.5 yields 1 + 3 = 4.
  double span = static_cast<double>(high) - static_cast<double>(low) + 1.0;
  int v = low + static_cast<int>(randomGenerator().drand48() * span);
  return v > high ? high : v;
}

float randomFloat(float low, float high) {
  float v = low + static_cast<float>(randomGenerator().drand48()) * (high - low);
  // Rounding to float can land on high itself; such a draw becomes low, which keeps the range
  // half-open.
  return (v >= high && high > low) ? low : v;
}

float random01() { return static_cast<float>(randomGenerator().drand48()); }

}  // namespace eng
