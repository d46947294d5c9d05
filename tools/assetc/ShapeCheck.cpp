/*
 * Checks a physics-shape file before it goes into the build. The manifest reader yields the names
 * of bodies that must be present, and checkShapeText takes them with the file's text. Parsing
 * comes first, then the game's own reader, then a look at every fixture, and last the required
 * names. The first failure throws, so a normal return means the whole chain passed.
 */
#include "assetc/ShapeCheck.h"

#include "assetc/BuildError.h"
#include "assetc/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsShapeReader.h"
#include "engine/platform/Plist.h"

namespace assetc {

namespace {

// Shoelace sum, with the last corner joined back to the first. The square (0,0) (1,0) (1,1) (0,1)
// adds 0 + 1 + 1 + 0 = 2, twice its area; listed clockwise it gives -2, so the sign is dropped and
// either winding passes.
double twiceArea(const std::vector<eng::Vec2>& polygon) {
  double sum = 0.0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const eng::Vec2& a = polygon[i];
    const eng::Vec2& b = polygon[(i + 1) % polygon.size()];
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return sum < 0 ? -sum : sum;
}

// Shapes the game would leave out quietly (a flat polygon, a circle of no
// size) are refused here, so that a body is what its file shows.
void checkFixtures(const eng::PhysicsBodyDefinition& body, const std::string& name, const std::string& file) {
  for (const eng::PhysicsFixtureDefinition& fixture : body.fixtures) {
    if (fixture.type == eng::PhysicsFixtureDefinition::Type::Circle) {
      // Written as "not greater than zero" so that a NaN radius is refused too.
      if (!(fixture.radius > 0.f)) throw BuildError(file, "body \"" + name + "\" has a circle without a radius");
      continue;
    }
    if (fixture.polygons.empty()) throw BuildError(file, "body \"" + name + "\" has a polygon fixture without polygons");
    for (const auto& polygon : fixture.polygons)
      if (polygon.size() < 3 || twiceArea(polygon) <= 0.0)
        throw BuildError(file, "body \"" + name + "\" has a polygon that encloses no area");
  }
}

}  // namespace

std::vector<std::string> readShapeManifest(const std::string& path) {
  rapidjson::Document doc = readJsonFile(path);
  if (!doc.IsObject()) throw BuildError(path, "a shape manifest is a JSON object with \"bodies\"");
  return stringList(doc, "bodies", path);
}

void checkShapeText(const std::string& text, const std::string& file, const std::vector<std::string>& requiredBodies) {
  std::string error;
  const std::optional<eng::ValueMap> root = eng::parsePlistDictionary(text, &error);
  if (!root) throw BuildError(file, "not a plist dictionary: " + error);
  // Must be in place before the reader runs, since its log lines are what gets tested below.
  eng::LogCapture complaints;
  const std::optional<eng::PhysicsBodyDefinitions> bodies = eng::readPhysicsShapes(*root, file);
  const std::vector<std::string> lines = complaints.lines();
  // Comes before the test for an empty result, because a logged line says more than the general
  // message about the format.
  if (!lines.empty()) throw BuildError(file, lines.front());
  if (!bodies) throw BuildError(file, "not a physics-shape file of format 1");
  for (const auto& [name, body] : *bodies) checkFixtures(body, name, file);
  for (const std::string& name : requiredBodies) {
    auto found = bodies->find(name);
    if (found == bodies->end()) throw BuildError(file, "missing body \"" + name + "\"");
    if (found->second.fixtures.empty()) throw BuildError(file, "body \"" + name + "\" has no shape");
  }
}

}  // namespace assetc
