#pragma once
// Checks what a child can touch in the running scene against the house
// rules for small fingers: every touch target is at least 100 design units
// across, lies inside the visible area, is not covered by another target,
// and keeps out of the bottom 40 units where wrists rest.
//
// Touch targets are the nodes of the one-by-one touch listeners a new touch
// would be offered to now (enabled, running, visible widgets and nodes with
// listeners), each taken as its content rectangle in world space, clipped
// by the scroll, list and page views it sits in.
//
// Three kinds of target are treated apart:
// - a target that covers the whole visible area is a backdrop (a modal
//   popup's dark shade, the settings overlay): it is not checked, and the
//   targets below it are out of reach and not checked either;
// - a target entirely outside the visible area, or scrolled out of its
//   view, is parked (the settings column waiting out of sight): listed,
//   not checked. A scene that must show a target asserts it is checked;
// - a target with no area cannot be hit and is skipped;
// - a backstop, named in the rules, only catches touches that miss the
//   targets over it (the puzzle tray's, between its pieces): listed, not
//   checked, and it hides nothing below it.
// Scroll containers and panels that hold other targets may be overlapped
// (an arrow over the carousel's edge); what they hold may not.

#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {
class Node;
}

namespace harness {

struct LayoutRules {
  float minSize = 100.f;      // design units, the shorter side of a target
  float bottomMargin = 40.f;  // no target reaches below this height
  float tolerance = 0.5f;     // rounding of transforms
  // Names (path endings) of the scene's backstops.
  std::vector<std::string> backstops;
};

struct TouchTarget {
  eng::Node* node = nullptr;
  std::string name;  // path of names from the scene, for messages
  eng::Rect rect;    // world space, clipped by the views it sits in
  eng::Rect full;    // world space, unclipped
};

struct LayoutReport {
  std::vector<TouchTarget> checked;
  std::vector<TouchTarget> parked;
  std::vector<TouchTarget> backdrops;
  std::vector<TouchTarget> backstops;
  std::vector<std::string> problems;  // one line per broken rule

  bool ok() const { return problems.empty(); }
  // Whether a checked target's path ends with `name` (e.g. "spNext").
  bool isChecked(const std::string& name) const;
  // Every problem on its own line, for test failure messages.
  std::string describe() const;
};

// The targets of the running scene against the rules.
LayoutReport checkLayout(const LayoutRules& rules = LayoutRules());

// What keeps a full-screen picture (a sky, a backdrop) from covering the
// visible area with its own shape: empty when it covers it, scaled the
// same across and up.
std::string checkCoversScreen(const eng::Node* picture, float tolerance = 0.5f);

// The path of names from the scene down to `node` ("Root_Node/music");
// unnamed nodes are left out ("#tag" where they carry a tag).
std::string nodePath(const eng::Node* node);

}  // namespace harness
