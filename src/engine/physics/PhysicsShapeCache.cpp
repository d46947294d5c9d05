/*
 * Keeps body definitions by name and builds a fresh PhysicsBody from one on request. Loading goes
 * from file to text to plist dictionary to definitions, and the cache changes only once the whole
 * chain has succeeded. createBody and setBodyOnSprite share the lookup in findBody.
 */
#include "engine/physics/PhysicsShapeCache.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "engine/scene/Node.h"

namespace eng {

PhysicsShapeCache* PhysicsShapeCache::getInstance() {
  static PhysicsShapeCache cache;
  return &cache;
}

bool PhysicsShapeCache::addShapesWithFile(const std::string& plist) {
  // Files are remembered by the exact string given. A repeat call does not apply a content scale
  // factor set since the first load.
  if (_loadedFiles.count(plist)) return true;
  std::optional<std::string> data = FileUtils::getInstance()->getDataFromFile(plist);
  if (!data) {
    log("physics shapes: %s: cannot be read; no bodies added", plist.c_str());
    return false;
  }
  if (!addShapesWithData(*data, plist)) return false;
  // Reached only on success, so a file that failed can be tried again.
  _loadedFiles.insert(plist);
  return true;
}

bool PhysicsShapeCache::addShapesWithData(std::string_view xml, const std::string& source) {
  std::string error;
  std::optional<ValueMap> root = parsePlistDictionary(xml, &error);
  if (!root) {
    log("physics shapes: %s: not a plist dictionary (%s); no bodies added", source.c_str(), error.c_str());
    return false;
  }
  std::optional<PhysicsBodyDefinitions> bodies = readPhysicsShapes(*root, source, _contentScaleFactor);
  if (!bodies) return false;
  // A body whose name is already present is replaced, so the file loaded last wins.
  for (auto& [name, body] : *bodies) _bodies[name] = std::move(body);
  return true;
}

// The full name goes first, then the name without its last extension: "a.b.png" tries "a.b.png"
// and "a.b", but not "a". The returned pointer refers into the map and must not be kept across
// removeAllShapes.
const PhysicsBodyDefinition* PhysicsShapeCache::findBody(const std::string& name) const {
  auto found = _bodies.find(name);
  if (found != _bodies.end()) return &found->second;
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return nullptr;
  found = _bodies.find(name.substr(0, dot));
  return found != _bodies.end() ? &found->second : nullptr;
}

RefPtr<PhysicsBody> PhysicsShapeCache::createBody(const std::string& name) const {
  const PhysicsBodyDefinition* definition = findBody(name);
  if (!definition) return nullptr;
  RefPtr<PhysicsBody> body = PhysicsBody::create();
  body->setDynamic(definition->dynamic);
  body->setGravityEnable(definition->gravityEnabled);
  body->setRotationEnable(definition->rotationEnabled);
  body->setLinearDamping(definition->linearDamping);
  body->setAngularDamping(definition->angularDamping);
  body->setVelocityLimit(definition->velocityLimit);
  body->setAngularVelocityLimit(definition->angularVelocityLimit);
  // One fixture can become several shapes, one for each polygon, and they all get the fixture's
  // tag, group and masks. A refused shape is skipped and the rest are still added.
  for (const PhysicsFixtureDefinition& fixture : definition->fixtures) {
    std::vector<PhysicsShape*> shapes;
    if (fixture.type == PhysicsFixtureDefinition::Type::Circle) {
      shapes.push_back(body->addCircle(fixture.radius, fixture.material, fixture.center));
    } else {
      for (const auto& polygon : fixture.polygons) shapes.push_back(body->addPolygon(polygon, fixture.material));
    }
    for (PhysicsShape* shape : shapes) {
      if (!shape) continue;  // logged by the body
      shape->setTag(fixture.tag);
      shape->setGroup(fixture.group);
      shape->setCategoryBitmask(fixture.categoryBitmask);
      shape->setCollisionBitmask(fixture.collisionBitmask);
      shape->setContactTestBitmask(fixture.contactTestBitmask);
    }
  }
  return body;
}

bool PhysicsShapeCache::setBodyOnSprite(const std::string& name, Node* sprite) {
  if (!sprite) return false;
  const PhysicsBodyDefinition* definition = findBody(name);
  if (!definition) {
    log("physics shapes: no body named \"%s\" is loaded; the node keeps its body", name.c_str());
    return false;
  }
  // The shapes are given relative to the anchor point, so the node gets the right anchor before
  // the body is attached to it.
  sprite->setAnchorPoint(definition->anchorPoint);
  sprite->setPhysicsBody(createBody(name));
  return true;
}

std::vector<std::string> PhysicsShapeCache::getBodyNames() const {
  std::vector<std::string> names;
  for (const auto& entry : _bodies) names.push_back(entry.first);
  return names;
}

// Both lists go together: if the file names stayed, addShapesWithFile would report success without
// adding anything.
void PhysicsShapeCache::removeAllShapes() {
  _bodies.clear();
  _loadedFiles.clear();
}

}  // namespace eng
