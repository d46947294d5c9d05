#pragma once
// The scripted child in the truck game: drags each good onto its outline on
// the bed, presses the drive button, drags the goods onto the stall.

#include "game/puzzle/GameScripts.h"

bool playTruck(eng::Scene* scene, ScriptedFinger& finger);
