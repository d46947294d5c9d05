#pragma once
// Where the rope must turn to reach a tapped point. Both points are in one
// space; the rope hangs straight down from its pivot at rotation 0 and
// turns clockwise, so its end lies at pivot + length * (-sin r, -cos r).

#include "engine/core/Geometry.h"

// The rotation in degrees that points the rope from `pivot` at `target`
// (0 for a target on the pivot itself).
float ropeRotationTowards(eng::Vec2 pivot, eng::Vec2 target);
// The end of a rope of `length` hanging from `pivot` at `rotation` degrees.
eng::Vec2 ropeEnd(eng::Vec2 pivot, float rotation, float length);
