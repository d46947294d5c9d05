#pragma once
// The scripted child in the concrete-mixer game: whenever the truck waits
// for an ingredient, drags the button of the wanted colour on the page the
// table shows onto the drum, at a child's pace.

#include <memory>

#include "game/puzzle/ChildScript.h"

class ConcreteMixerTruck;

std::unique_ptr<ChildScript> makeConcreteMixerTruckScript(ConcreteMixerTruck& game);
