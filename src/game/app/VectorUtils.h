#pragma once
// Small helpers on lists.

#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace utilsTel::vectorUtils {

// Shuffles in place: for each position p from 1 to n-1, swaps it with a
// position drawn uniformly from 0 to p. Draws come from the engine's
// generator, so a seeded run shuffles the same way again.
template <class T>
void shuffle(std::vector<T>& items) {
  for (size_t p = 1; p < items.size(); ++p) {
    const size_t j = static_cast<size_t>(eng::randomInt(0, static_cast<int>(p)));
    std::swap(items[p], items[j]);
  }
}

}  // namespace utilsTel::vectorUtils
