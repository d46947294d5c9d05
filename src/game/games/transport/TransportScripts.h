#pragma once
// The scripted child's play of the bus and the airplane: each look at the
// game starts at most one gesture (ScriptedFinger.h).

class AriPlane;
class Bus;
class ScriptedFinger;

// Drags each waiting passenger onto the crossing, later onto the school.
void lookAtBus(Bus& bus, ScriptedFinger& finger);
// Drags the passengers to the door, taps the sky to reach the next candy
// during the flight, taps the end-of-flight button and waits for the landing.
void lookAtAirPlane(AriPlane& game, ScriptedFinger& finger);
