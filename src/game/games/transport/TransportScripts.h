#pragma once
// The scripted child's play of the bus and the airplane (ScriptedGames.h).

class ScriptedFinger;

namespace eng {
class Scene;
}

// Drags each waiting passenger onto the crossing, later onto the school.
bool playBusScript(eng::Scene* scene, ScriptedFinger& finger);
// Drags the passengers to the door, taps the sky to reach the next candy
// during the flight and waits for the landing.
bool playAirPlaneScript(eng::Scene* scene, ScriptedFinger& finger);
