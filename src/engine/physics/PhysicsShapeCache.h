#pragma once
// Named physics bodies loaded from physics-shape files (see
// PhysicsShapeReader.h for the form), kept for the rest of the run.
//
//   PhysicsShapeCache::getInstance()->addShapesWithFile("Race/map.plist");
//   PhysicsShapeCache::getInstance()->setBodyOnSprite("crate", crateSprite);

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsShapeReader.h"

namespace eng {

class Node;
class PhysicsBody;

class PhysicsShapeCache {
 public:
  static PhysicsShapeCache* getInstance();
  PhysicsShapeCache() = default;

  // Adds the bodies of a plist file found through FileUtils. A file that
  // was loaded before is not read again. False, with a log line, when the
  // file is missing, is not a plist dictionary or has another format.
  bool addShapesWithFile(const std::string& plist);
  // The same from a document in memory; `source` names it in log lines.
  bool addShapesWithData(std::string_view xml, const std::string& source);

  // Gives `sprite` a new body built from the named entry, replacing any body
  // it had, and sets its anchor point to the entry's. A name with a dot
  // ("crate.png") is also tried without the part from its last dot on. An
  // unknown name leaves the sprite as it is and returns false.
  bool setBodyOnSprite(const std::string& name, Node* sprite);
  // A new body from the named entry (same lookup), or nullptr.
  RefPtr<PhysicsBody> createBody(const std::string& name) const;

  bool hasBody(const std::string& name) const { return findBody(name) != nullptr; }
  std::vector<std::string> getBodyNames() const;
  void removeAllShapes();

  // Content pixels per design unit of the physics-shape files (1 unless the
  // content is made for another resolution). Applies to files read later.
  void setContentScaleFactor(float factor) { _contentScaleFactor = factor; }
  float getContentScaleFactor() const { return _contentScaleFactor; }

 private:
  const PhysicsBodyDefinition* findBody(const std::string& name) const;

  PhysicsBodyDefinitions _bodies;
  std::set<std::string> _loadedFiles;
  float _contentScaleFactor = 1.f;
};

}  // namespace eng
