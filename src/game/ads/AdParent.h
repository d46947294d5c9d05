#pragma once
// The native surface that ads attach to. The phone's start-up code sets
// it (the activity); on desktop it stays empty and the desktop ads layer
// draws into the running scene instead.

#include "game/ads/sdk/AdTypes.h"

sdk::AdParent getAdParent();
void setAdParent(sdk::AdParent parent);
