#include "engine/render/SpriteFrameCache.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "engine/render/GeometryStrings.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

// Reads one frame's dictionary; false (and a log line) for one that is
// broken or reaches outside its texture.
bool readFrameDef(const ValueMap& dict, const Texture& texture, const std::string& source,
                  const std::string& name, SpriteFrame::Def& def) {
  auto rect = rectFromString(valueAt(dict, "frame").asString());
  if (!rect || rect->size.width <= 0.f || rect->size.height <= 0.f) {
    log("atlas %s: frame %s has no valid \"frame\" rectangle", source.c_str(), name.c_str());
    return false;
  }
  def.rect = *rect;
  def.rotated = valueAt(dict, "rotated").asBool();
  if (auto offset = vec2FromString(valueAt(dict, "offset").asString())) def.offset = *offset;
  if (auto size = sizeFromString(valueAt(dict, "sourceSize").asString())) def.originalSize = *size;
  float storedW = def.rotated ? def.rect.size.height : def.rect.size.width;
  float storedH = def.rotated ? def.rect.size.width : def.rect.size.height;
  if (def.rect.origin.x < 0.f || def.rect.origin.y < 0.f ||
      def.rect.origin.x + storedW > static_cast<float>(texture.getPixelsWide()) ||
      def.rect.origin.y + storedH > static_cast<float>(texture.getPixelsHigh())) {
    log("atlas %s: frame %s lies outside its %dx%d texture", source.c_str(), name.c_str(),
        texture.getPixelsWide(), texture.getPixelsHigh());
    return false;
  }
  return true;
}

// The atlas dictionary of `plistPath`, or nothing after one log line.
std::optional<ValueMap> readAtlas(const std::string& plistPath) {
  FileUtils* files = FileUtils::getInstance();
  std::string fullPath = files->fullPathForFilename(plistPath);
  if (fullPath.empty()) {
    log("atlas %s: file not found", plistPath.c_str());
    return std::nullopt;
  }
  std::optional<std::string> xml = files->getDataFromFile(fullPath, kMaxPlistBytes);
  if (!xml) return std::nullopt;  // FileUtils said why
  std::string error;
  std::optional<ValueMap> atlas = parsePlistDictionary(*xml, &error);
  if (!atlas) log("atlas %s: not a property list dictionary (%s)", plistPath.c_str(), error.c_str());
  return atlas;
}

// The texture an atlas names, beside the atlas file; without a name, the
// atlas's own name with ".png".
std::string atlasTexturePath(const std::string& plistPath, const ValueMap& atlas) {
  std::string name = valueAt(valueAt(atlas, "metadata").asValueMap(), "textureFileName").asString();
  size_t slash = plistPath.find_last_of('/');
  std::string folder = slash == std::string::npos ? std::string() : plistPath.substr(0, slash + 1);
  if (name.empty()) {
    size_t dot = plistPath.find_last_of('.');
    std::string stem = (dot == std::string::npos || (slash != std::string::npos && dot < slash))
                           ? plistPath
                           : plistPath.substr(0, dot);
    return stem + ".png";
  }
  return folder + name;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  static SpriteFrameCache cache;
  return &cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
  addSpriteFramesWithFile(plistPath, std::string());
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath) {
  if (isSpriteFramesWithFileLoaded(plistPath)) return;
  std::optional<ValueMap> atlas = readAtlas(plistPath);
  if (!atlas) return;
  std::string path = texturePath.empty() ? atlasTexturePath(plistPath, *atlas) : texturePath;
  Texture* texture = TextureCache::getInstance()->addImage(path);
  if (!texture) {
    log("atlas %s: texture %s cannot be loaded, no frames added", plistPath.c_str(), path.c_str());
    return;
  }
  addSpriteFramesWithDictionary(*atlas, texture, plistPath);
}

void SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& atlas, Texture* texture,
                                                     const std::string& source) {
  if (!texture) {
    log("atlas %s: no texture, no frames added", source.c_str());
    return;
  }
  const Value& frames = valueAt(atlas, "frames");
  if (frames.getType() != Value::Type::Map) {
    log("atlas %s: no \"frames\" dictionary", source.c_str());
    return;
  }
  int format = valueAt(valueAt(atlas, "metadata").asValueMap(), "format").asInt();
  if (format != 0 && format != 2) {
    log("atlas %s: format %d is not read, no frames added", source.c_str(), format);
    return;
  }
  for (const auto& [name, value] : frames.asValueMap()) {
    SpriteFrame::Def def;
    if (!readFrameDef(value.asValueMap(), *texture, source, name, def)) continue;
    _frames[name] = Entry{SpriteFrame::create(texture, def), source};
    _reportedMissing.erase(name);
  }
  _loadedFiles.insert(source);
}

void SpriteFrameCache::addSpriteFrame(const RefPtr<SpriteFrame>& frame, const std::string& name) {
  if (!frame) return;
  _frames[name] = Entry{frame, std::string()};
  _reportedMissing.erase(name);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistPath) const {
  return _loadedFiles.count(plistPath) > 0;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
  SpriteFrame* frame = findSpriteFrame(name);
  if (!frame && _reportedMissing.insert(name).second) log("sprite frame %s: not in the cache", name.c_str());
  return frame;
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
  auto found = _frames.find(name);
  return found == _frames.end() ? nullptr : found->second.frame.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
  for (auto it = _frames.begin(); it != _frames.end();)
    it = it->second.source == plistPath ? _frames.erase(it) : std::next(it);
  _loadedFiles.erase(plistPath);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture* texture) {
  for (auto it = _frames.begin(); it != _frames.end();)
    it = it->second.frame->getTexture() == texture ? _frames.erase(it) : std::next(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  for (auto it = _frames.begin(); it != _frames.end();)
    it = it->second.frame->getReferenceCount() == 1 ? _frames.erase(it) : std::next(it);
}

void SpriteFrameCache::removeSpriteFrames() {
  _frames.clear();
  _loadedFiles.clear();
}

void SpriteFrameCache::reset() {
  _frames.clear();
  _loadedFiles.clear();
  _reportedMissing.clear();
}

}  // namespace eng
