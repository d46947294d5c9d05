#pragma once
// The scripted child's play of the bus and the airplane (ScriptedGames.h).

class ScriptedFinger;

namespace eng {
class Scene;
}

// Drags each waiting passenger onto the crossing, later onto the school.
bool playBusScript(eng::Scene* scene, ScriptedFinger& finger);
