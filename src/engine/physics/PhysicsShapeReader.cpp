/*
 * Turns a parsed property list into body definitions, converting points and radii to design units
 * on the way. readPhysicsShapes checks the format, walks the bodies and hands each fixture to
 * Reader, which appends it to the body only when it is complete. Missing keys fall back to
 * defaults, a malformed polygon or point costs only itself, and an unknown fixture type ends the
 * reading with what was gathered so far.
 */
#include "engine/physics/PhysicsShapeReader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Reads a number at `p`, moving past it; false when there is none.
bool readNumber(const char*& p, float& out) {
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // reject a good number.
  errno = 0;
  double value = std::strtod(p, &end);
  if (end == p || errno == ERANGE || !std::isfinite(value)) return false;
  out = static_cast<float>(value);
  // Checked again after narrowing: 1e39 fits a double but not a float. On failure p stays where it
  // was.
  if (!std::isfinite(out)) return false;
  p = end;
  return true;
}

void skipSpaces(const char*& p) {
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
}

// The fallback stands for an absent key only; a key present with value 0 gives 0.
float realOr(const ValueMap& map, const char* key, float fallback) {
  return hasKey(map, key) ? valueAt(map, key).asFloat() : fallback;
}

bool boolOr(const ValueMap& map, const char* key, bool fallback) {
  return hasKey(map, key) ? valueAt(map, key).asBool() : fallback;
}

// Reading through 64 bits lets both spellings work: -1 and 4294967295 have the same low 32 bits,
// 0xFFFFFFFF.
uint32_t maskOr(const ValueMap& map, const char* key, uint32_t fallback) {
  // Masks are written as signed 32-bit numbers too: -1 is all bits.
  return hasKey(map, key) ? static_cast<uint32_t>(valueAt(map, key).asInt64()) : fallback;
}

// Zero, a negative number and NaN all fail the comparison and mean no limit, the same as an absent
// key.
float limitOf(const ValueMap& map, const char* key) {
  float limit = realOr(map, key, 0.f);
  return limit > 0.f ? limit : PhysicsBody::kNoLimit;
}

// What stays the same for one document. The source is held by reference, so it must outlive the
// reader, and scale must be above zero because coordinates are divided by it.
struct Reader {
  const std::string& source;
  float scale;

  bool readPoint(const Value& value, Vec2& point, const std::string& bodyName) const {
    if (!parsePointString(value.asString(), point)) {
      log("physics shapes: %s: body \"%s\" has a point that is not \"{x, y}\" (\"%s\")", source.c_str(),
          bodyName.c_str(), value.asString().c_str());
      return false;
    }
    // At scale 2 the text "{64, -32}" becomes (32, -16).
    point = point / scale;
    return true;
  }

  // False when the fixture's type stops the file.
  bool readFixture(const ValueMap& map, const std::string& bodyName, size_t index, PhysicsBodyDefinition& body) const {
    PhysicsFixtureDefinition fixture;
    // The fixture's own defaults serve as fallbacks, so PhysicsMaterial and
    // PhysicsFixtureDefinition remain the one place that sets them.
    fixture.material.density = realOr(map, "density", fixture.material.density);
    // Chipmunk aborts on negative (or NaN) elasticity and friction; such
    // content reads as 0.
    fixture.material.restitution = std::max(0.f, realOr(map, "restitution", fixture.material.restitution));
    // The order of the arguments matters: std::max returns its first one when the comparison is
    // false, so NaN becomes 0. With the arguments swapped, NaN would pass through.
    fixture.material.friction = std::max(0.f, realOr(map, "friction", fixture.material.friction));
    fixture.tag = valueAt(map, "tag").asInt();
    fixture.group = valueAt(map, "group").asInt();
    fixture.categoryBitmask = maskOr(map, "category_mask", fixture.categoryBitmask);
    fixture.collisionBitmask = maskOr(map, "collision_mask", fixture.collisionBitmask);
    fixture.contactTestBitmask = maskOr(map, "contact_test_mask", fixture.contactTestBitmask);

    std::string type = valueAt(map, "fixture_type").asString();
    if (type == "POLYGON") {
      fixture.type = PhysicsFixtureDefinition::Type::Polygon;
      for (const Value& polygon : valueAt(map, "polygons").asValueVector()) {
        std::vector<Vec2> points;
        bool ok = true;
        for (const Value& text : polygon.asValueVector()) {
          Vec2 point;
          // One bad point drops its whole polygon, since leaving out a corner would change the
          // outline. The other polygons of the fixture are kept.
          if (!(ok = readPoint(text, point, bodyName))) break;
          points.push_back(point);
        }
        if (ok) fixture.polygons.push_back(std::move(points));
      }
    } else if (type == "CIRCLE") {
      fixture.type = PhysicsFixtureDefinition::Type::Circle;
      const ValueMap& circle = valueAt(map, "circle").asValueMap();
      fixture.radius = realOr(circle, "radius", 0.f) / scale;
      // A circle whose position cannot be read is kept and sits at the body's centre.
      if (hasKey(circle, "position") && !readPoint(valueAt(circle, "position"), fixture.center, bodyName))
        fixture.center = {};
    } else {
      log("physics shapes: %s: fixture %zu of body \"%s\" has type \"%s\" (POLYGON or CIRCLE expected); the rest "
          "of the file is not loaded",
          source.c_str(), index, bodyName.c_str(), type.c_str());
      return false;
    }
    body.fixtures.push_back(std::move(fixture));
    return true;
  }
};

}  // namespace

// Spaces may stand around the braces, the numbers and the comma, but nothing else may: "{1, 2, 3}"
// fails where '}' is expected and "{1, 2} x" at the end check. At the end of the text the mismatch
// returns at once, so p does not read past the terminator. The caller's point is written only on
// success.
bool parsePointString(const std::string& text, Vec2& point) {
  const char* p = text.c_str();
  skipSpaces(p);
  if (*p++ != '{') return false;
  skipSpaces(p);
  Vec2 result;
  if (!readNumber(p, result.x)) return false;
  skipSpaces(p);
  if (*p++ != ',') return false;
  skipSpaces(p);
  if (!readNumber(p, result.y)) return false;
  skipSpaces(p);
  if (*p++ != '}') return false;
  skipSpaces(p);
  if (*p != '\0') return false;
  point = result;
  return true;
}

std::optional<PhysicsBodyDefinitions> readPhysicsShapes(const ValueMap& root, const std::string& source,
                                                        float contentScaleFactor) {
  PhysicsBodyDefinitions bodies;
  // Written as a negated comparison so that NaN is caught along with zero and negative factors.
  if (!(contentScaleFactor > 0.f) || !std::isfinite(contentScaleFactor)) {
    log("physics shapes: %s: content scale factor %g is not usable; 1 is used", source.c_str(), contentScaleFactor);
    contentScaleFactor = 1.f;
  }
  const Value& format = valueAt(valueAt(root, "metadata").asValueMap(), "format");
  if (format.asInt() != 1) {
    log("physics shapes: %s: format \"%s\" is not supported (only 1); nothing loaded", source.c_str(),
        format.asString().c_str());
    return std::nullopt;
  }
  Reader reader{source, contentScaleFactor};
  for (const auto& [name, value] : valueAt(root, "bodies").asValueMap()) {
    if (value.getType() != Value::Type::Map) {
      log("physics shapes: %s: body \"%s\" is not a dictionary; skipped", source.c_str(), name.c_str());
      continue;
    }
    const ValueMap& map = value.asValueMap();
    PhysicsBodyDefinition body;
    // The anchor point is a fraction of the content size, so it is parsed directly and not divided
    // by the scale factor.
    if (hasKey(map, "anchorpoint") && !parsePointString(valueAt(map, "anchorpoint").asString(), body.anchorPoint)) {
      log("physics shapes: %s: body \"%s\" has an anchor point that is not \"{x, y}\"; the centre is used",
          source.c_str(), name.c_str());
    }
    body.dynamic = boolOr(map, "is_dynamic", true);
    body.gravityEnabled = boolOr(map, "affected_by_gravity", true);
    body.rotationEnabled = boolOr(map, "allows_rotation", true);
    body.linearDamping = realOr(map, "linear_damping", 0.f);
    body.angularDamping = realOr(map, "angular_damping", 0.f);
    body.velocityLimit = limitOf(map, "velocity_limit");
    body.angularVelocityLimit = limitOf(map, "angular_velocity_limit");
    const ValueVector& fixtures = valueAt(map, "fixtures").asValueVector();
    for (size_t i = 0; i < fixtures.size(); ++i) {
      // The body is stored with the fixtures read before the bad one. With bodies a, b and c and a
      // bad second fixture in b, the result holds a, b with its first fixture, and no c.
      if (!reader.readFixture(fixtures[i].asValueMap(), name, i, body)) {
        bodies.emplace(name, std::move(body));
        return bodies;
      }
    }
    bodies.emplace(name, std::move(body));
  }
  return bodies;
}

}  // namespace eng
