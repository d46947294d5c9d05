#pragma once
// The keys every node of a scene document may carry (name, tag, position,
// anchor, scale, rotation, skew, visibility, opacity, colour, cascades,
// z-orders). Only keys present are applied: a nested document's root keeps
// its own values where the outer node says nothing.

#include "engine/scene/Node.h"
#include "engine/scenefile/detail/JsonFields.h"

namespace eng {

void applyNodeProperties(JsonFields& fields, Node& node);

}  // namespace eng
