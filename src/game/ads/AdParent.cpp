/*
 * Holds the shared ad surface atomically, so threads can set and read it without a lock.
 */
#include "game/ads/AdParent.h"

#include <atomic>

namespace {
std::atomic<sdk::AdParent> adParent{nullptr};
}

sdk::AdParent getAdParent() { return adParent.load(); }

void setAdParent(sdk::AdParent parent) { adParent.store(parent); }
