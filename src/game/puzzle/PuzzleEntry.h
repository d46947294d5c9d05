#pragma once
// How other scenes open the vehicle puzzle for the chosen vehicle.

#include "engine/scene/Scene.h"

// The puzzle scene for AudioManager::strVehicleChoose.
eng::RefPtr<eng::Scene> createPuzzleScene();
