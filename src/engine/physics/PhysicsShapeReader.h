#pragma once
// Reads the bodies of a physics-shape property list:
//
//   metadata: { format: 1 }            any other format loads nothing
//   bodies:   { <name>: body, ... }    read in name order
//   body:     anchorpoint "{x, y}" (fraction of the content size),
//             is_dynamic, affected_by_gravity, allows_rotation (bools),
//             linear_damping, angular_damping (0: none),
//             velocity_limit, angular_velocity_limit (0 or absent: none),
//             fixtures: [fixture, ...]
//   fixture:  density, restitution, friction, tag, group, category_mask,
//             collision_mask, contact_test_mask,
//             fixture_type "POLYGON" with polygons [[ "{x, y}", ... ], ...]
//             or "CIRCLE" with circle { radius, position "{x, y}" }
//
// Points are relative to the body's centre (the anchor point), in content
// pixels; they and the radius are divided by the content scale factor. A
// fixture of another type stops the reading at that fixture: what was read
// before it is kept. Every problem is logged with the source name.

#include <map>
#include <optional>
#include <string>

#include "engine/core/Value.h"
#include "engine/physics/PhysicsShapeDefinition.h"

namespace eng {

using PhysicsBodyDefinitions = std::map<std::string, PhysicsBodyDefinition>;

// nullopt (logged) for a file of another format.
std::optional<PhysicsBodyDefinitions> readPhysicsShapes(const ValueMap& root, const std::string& source,
                                                        float contentScaleFactor = 1.f);

// "{12.5, -3}" -> (12.5, -3). False for anything else.
bool parsePointString(const std::string& text, Vec2& point);

}  // namespace eng
