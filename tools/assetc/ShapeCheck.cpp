#include "assetc/ShapeCheck.h"

#include "assetc/BuildError.h"
#include "assetc/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsShapeReader.h"
#include "engine/platform/Plist.h"

namespace assetc {

std::vector<std::string> readShapeManifest(const std::string& path) {
  rapidjson::Document doc = readJsonFile(path);
  if (!doc.IsObject()) throw BuildError(path, "a shape manifest is a JSON object with \"bodies\"");
  return stringList(doc, "bodies", path);
}

void checkShapeText(const std::string& text, const std::string& file, const std::vector<std::string>& requiredBodies) {
  std::string error;
  const std::optional<eng::ValueMap> root = eng::parsePlistDictionary(text, &error);
  if (!root) throw BuildError(file, "not a plist dictionary: " + error);
  eng::LogCapture complaints;
  const std::optional<eng::PhysicsBodyDefinitions> bodies = eng::readPhysicsShapes(*root, file);
  const std::vector<std::string> lines = complaints.lines();
  if (!lines.empty()) throw BuildError(file, lines.front());
  if (!bodies) throw BuildError(file, "not a physics-shape file of format 1");
  for (const std::string& name : requiredBodies) {
    auto found = bodies->find(name);
    if (found == bodies->end()) throw BuildError(file, "missing body \"" + name + "\"");
    if (found->second.fixtures.empty()) throw BuildError(file, "body \"" + name + "\" has no shape");
  }
}

}  // namespace assetc
