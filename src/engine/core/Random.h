#pragma once
// The one source of chance for the engine and the game.
//
// Random48 reproduces POSIX srand48/lrand48/drand48 bit for bit, so formulas
// written against those functions give the same numbers on every platform.
// The uniform helpers draw from the same generator, so seeding it once
// makes a whole run repeatable.

#include <cstdint>
#include <optional>

namespace eng {

class Random48 {
 public:
  explicit Random48(long seed = 0) { srand48(seed); }

  // X = (seed << 16) | 0x330E, as srand48 does.
  void srand48(long seed);
  // Next state's top 31 bits: [0, 2^31).
  long lrand48();
  // Signed top 32 bits: [-2^31, 2^31).
  long mrand48();
  // Next state / 2^48: [0, 1).
  double drand48();

  uint64_t state() const { return _x; }

 private:
  uint64_t next();
  uint64_t _x = 0;
};

// The process-wide generator the game's scenes seed and draw from.
Random48& randomGenerator();

// Seeds the process-wide generator from the seed clock. A scene calls this
// where it would seed from the time of day, so that a pinned clock makes
// the whole run repeatable.
void seedRandomFromClock();
// The seed clock: seconds since 1970, or the pinned value while one is set
// (`--seed N`, tests). nullopt lets the clock run again.
long randomSeedClock();
void pinRandomSeedClock(std::optional<long> seconds);
// Unpinned clock and the generator's start state (seed 0).
void resetRandom();

// Whole numbers from `low` to `high`, both included.
int randomInt(int low, int high);
// Reals in [low, high).
float randomFloat(float low, float high);
// A real in [0, 1).
float random01();

}  // namespace eng
