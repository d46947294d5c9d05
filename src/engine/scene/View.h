#pragma once
// The view the director presents: the visible part of the design
// resolution and the projection. The director keeps it current; nodes read
// it (layers size themselves to it, depth zoom uses the projection).

#include "engine/core/Geometry.h"

namespace eng {

struct ViewState {
  Size designSize{1334.f, 750.f};
  Size visibleSize{1334.f, 750.f};  // design units actually on screen
  Vec2 visibleOrigin;               // bottom-left of the visible area
  float contentScale = 1.f;         // screen pixels per design unit
  bool perspective = false;         // 3D projection: positionZ zooms
  // Distance of the eye from the z = 0 plane, in design units.
  float eyeDistance() const { return visibleSize.height / 1.1566f; }
};

ViewState& view();

}  // namespace eng
