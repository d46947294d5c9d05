/*
 * Checks that touch targets are large enough, inside the visible area, clear of the bottom band
 * and not covered by one another. checkLayout takes the dispatcher's targets in touch order, sorts
 * them into backstops, backdrops, parked and checked ones, and applies the rules to the checked
 * ones. Each target carries two rectangles: the full one serves for size, the one cut by clipping
 * scroll views for position and overlap. The touch order must be kept throughout, because an
 * earlier target counts as lying above a later one. checkCoversScreen is a separate test of one
 * picture.
 */
#include "harness/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace harness {

using eng::Node;
using eng::Rect;

namespace {

Rect worldRectOf(const Node* node) {
  const eng::Size& size = node->getContentSize();
  return node->getNodeToWorldTransform().apply(Rect(0.f, 0.f, size.width, size.height));
}

// The overlap of two rectangles; a zero size when they do not overlap.
Rect intersection(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
  const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
  // Rectangles apart give a negative difference, clamped here: spans 0 to 80 and 100 to 200 yield
  // width 0, not -20.
  return Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}

// What of the node's rectangle its clipping views let a finger reach.
Rect reachableRect(const Node* node) {
  Rect rect = worldRectOf(node);
  // Starts at the parent, so a scroll view is not cut by itself; nested clipping views each narrow
  // the rectangle further.
  for (const Node* n = node->getParent(); n; n = n->getParent()) {
    auto* view = dynamic_cast<const eng::ui::ScrollView*>(n);
    if (view && view->isClippingEnabled()) rect = intersection(rect, worldRectOf(view));
  }
  return rect;
}

bool isAncestor(const Node* ancestor, const Node* node) {
  for (const Node* n = node->getParent(); n; n = n->getParent())
    if (n == ancestor) return true;
  return false;
}

bool related(const Node* a, const Node* b) { return a == b || isAncestor(a, b) || isAncestor(b, a); }

bool contains(const Rect& outer, const Rect& inner, float tolerance) {
  // `inner` may stick out by the tolerance on each side: with 1, a span from -1 to 1335 still fits
  // in 0 to 1334.
  return inner.getMinX() >= outer.getMinX() - tolerance && inner.getMinY() >= outer.getMinY() - tolerance &&
         inner.getMaxX() <= outer.getMaxX() + tolerance && inner.getMaxY() <= outer.getMaxY() + tolerance;
}

// "(x, y) w x h" in whole units.
std::string describe(const Rect& r) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.0f, %.0f) %.0f x %.0f", r.getMinX(), r.getMinY(), r.size.width,
                r.size.height);
  return text;
}

// Whether the path of names `path` is `name` or ends with "/" + `name`.
bool endsWithName(const std::string& path, const std::string& name) {
  if (path == name) return true;
  // The length test keeps the index of the slash valid, and the slash keeps "Root/BigPlay" from
  // matching "Play".
  return path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
         path[path.size() - name.size() - 1] == '/';
}

}  // namespace

std::string nodePath(const Node* node) {
  std::string path;
  // Stops at the node without a parent, so the scene's own name is left out. A node tagged 7 in an
  // unnamed layer under "Root_Node" becomes "Root_Node/#7"; the node itself, with neither name nor
  // tag, shows as "?".
  for (const Node* n = node; n && n->getParent(); n = n->getParent()) {
    // Unnamed nodes (layers, inner containers) are left out unless tagged.
    std::string name = n->getName();
    if (name.empty() && n->getTag() != Node::kInvalidTag) name = "#" + std::to_string(n->getTag());
    if (name.empty() && n != node) continue;
    if (name.empty()) name = "?";
    path = path.empty() ? name : name + "/" + path;
  }
  return path;
}

bool LayoutReport::isChecked(const std::string& name) const {
  // Only checked targets count, so a name that ended up parked, as a backstop or as a backdrop
  // gives false.
  return std::any_of(checked.begin(), checked.end(),
                     [&](const TouchTarget& target) { return endsWithName(target.name, name); });
}

std::string LayoutReport::describe() const {
  std::ostringstream out;
  for (const std::string& problem : problems) out << problem << "\n";
  return out.str();
}

LayoutReport checkLayout(const LayoutRules& rules) {
  eng::Director* director = eng::Director::getInstance();
  const Rect screen(director->getVisibleOrigin(), director->getVisibleSize());
  const float tol = rules.tolerance;
  LayoutReport report;

  std::vector<Node*> nodes;
  for (Node* node : director->getEventDispatcher()->getTouchTargetsInOrder()) {
    // A node listed more than once keeps its first, uppermost place.
    if (std::find(nodes.begin(), nodes.end(), node) != nodes.end()) continue;
    if (auto* widget = dynamic_cast<eng::ui::Widget*>(node); widget && !widget->isTouchable()) continue;
    nodes.push_back(node);
  }

  for (Node* node : nodes) {
    TouchTarget target{node, nodePath(node), reachableRect(node), worldRectOf(node)};
    // Tests the full rectangle, not the clipped one, so a target scrolled out of its view goes on
    // to be parked below.
    if (target.full.size.width <= tol || target.full.size.height <= tol) continue;  // cannot be hit
    // Must come before the backdrop test: a named backstop that fills the screen then does not end
    // the loop.
    if (std::any_of(rules.backstops.begin(), rules.backstops.end(),
                    [&](const std::string& name) { return endsWithName(target.name, name); })) {
      report.backstops.push_back(target);
      continue;
    }
    if (contains(target.rect, screen, tol)) {
      // Everything after this one in touch order lies beneath it.
      report.backdrops.push_back(target);
      break;
    }
    // Only a target with nothing left on the screen is parked; one partly outside stays checked
    // and is reported for leaving the visible area.
    const Rect onScreen = intersection(target.rect, screen);
    if (onScreen.size.width <= tol || onScreen.size.height <= tol) {
      report.parked.push_back(target);
      continue;
    }
    report.checked.push_back(target);
  }

  for (size_t i = 0; i < report.checked.size(); ++i) {
    const TouchTarget& target = report.checked[i];
    const Rect& r = target.rect;
    // The full size is used so that a button half scrolled out of its view is not called too
    // small. With minSize 80 and a tolerance of 1, 79 passes and 78 fails.
    if (std::min(target.full.size.width, target.full.size.height) < rules.minSize - tol)
      report.problems.push_back(target.name + " is too small: " + describe(target.full));
    if (!contains(screen, r, tol))
      report.problems.push_back(target.name + " leaves the visible area " + describe(screen) + ": " + describe(r));
    if (r.getMinY() < screen.getMinY() + rules.bottomMargin - tol)
      report.problems.push_back(target.name + " reaches into the bottom band: " + describe(r));

    // Containers (scroll views, panels holding other targets) may lie under
    // other targets; the targets they hold are checked themselves.
    bool container = dynamic_cast<const eng::ui::ScrollView*>(target.node) != nullptr;
    // Looks through the whole list, since a held target may come before or after its holder in
    // touch order.
    for (const TouchTarget& other : report.checked) container |= isAncestor(target.node, other.node);
    // A container skips only the overlap test for itself; it can still be reported as covering a
    // later, unrelated target.
    if (container) continue;
    // Earlier entries lie above this one, so each pair is looked at once and the lower target is
    // the one reported.
    for (size_t j = 0; j < i; ++j) {
      const TouchTarget& above = report.checked[j];
      if (related(above.node, target.node)) continue;
      const Rect overlap = intersection(above.rect, r);
      // Both sides must exceed the tolerance, so neighbours that share an edge or a thin strip
      // pass.
      if (overlap.size.width > tol && overlap.size.height > tol)
        report.problems.push_back(target.name + " is covered by " + above.name + " at " + describe(overlap));
    }
  }
  return report;
}

// An empty result means the picture passes. Both tests run, so a picture can be reported as
// stretched and as too small in one call.
std::string checkCoversScreen(const Node* picture, float tolerance) {
  if (!picture) return "no picture";
  eng::Director* director = eng::Director::getInstance();
  const Rect screen(director->getVisibleOrigin(), director->getVisibleSize());
  std::string problems;
  if (std::abs(picture->getScaleX() - picture->getScaleY()) > 1e-4f)
    problems += nodePath(picture) + " is stretched: scale " + std::to_string(picture->getScaleX()) + " across, " +
                std::to_string(picture->getScaleY()) + " up\n";
  if (!contains(worldRectOf(picture), screen, tolerance))
    problems += nodePath(picture) + " does not cover the visible area: " + describe(worldRectOf(picture)) + "\n";
  return problems;
}

}  // namespace harness
