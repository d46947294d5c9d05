/*
 * Turns atlas property lists into named sprite frames and keeps them in one shared map. Loading by
 * path runs readAtlas, then loadAtlasTexture, then addSpriteFramesWithDictionary, which checks
 * each frame against the texture's size before storing it. _frames remembers which atlas an entry
 * came from, _loadedFiles stops a second load of the same path, and _reportedMissing keeps an
 * unknown name from being logged on every lookup. Lookups hand out raw pointers, so a caller that
 * keeps a frame past its removal needs its own reference.
 */
#include "engine/render/SpriteFrameCache.h"

#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "engine/render/GeometryStrings.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

// The frame keys of the four atlas formats packers write: 0 (numbers for
// the place, the offset and the untrimmed size), 1 (geometry strings), 2
// (format 1 with rotation) and 3 (other key names, rotation and aliases).
// A file without a format number is told by its keys.
int atlasFormat(const ValueMap& atlas) {
  const ValueMap& metadata = valueAt(atlas, "metadata").asValueMap();
  // A written format wins even when it is out of range; isAtlasFormatRead turns it down later.
  if (hasKey(metadata, "format")) return valueAt(metadata, "format").asInt();
  const Value& frames = valueAt(atlas, "frames");
  if (frames.getType() != Value::Type::Map || frames.asValueMap().empty()) return 2;
  // Only the first frame in the map is looked at, so its keys decide how every other frame is
  // read.
  const ValueMap& first = frames.asValueMap().begin()->second.asValueMap();
  if (hasKey(first, "textureRect")) return 3;
  if (hasKey(first, "x")) return 0;
  // Formats 1 and 2 share their key names here and differ only in whether "rotated" is read, so 2
  // covers both.
  return 2;
}

bool isAtlasFormatRead(int format) { return format >= 0 && format <= 3; }

// A number of a format-0 frame, or nothing when it is missing or not finite.
std::optional<float> finiteNumber(const ValueMap& dict, const char* key) {
  const Value& value = valueAt(dict, key);
  // Checked by type, so a number written as a string counts as missing.
  if (value.getType() != Value::Type::Integer && value.getType() != Value::Type::Real) return std::nullopt;
  const float number = value.asFloat();
  // NaN has to stop here: it is neither <= 0 nor past an edge, so the checks in readFrameDef would
  // let it through.
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

// The place, rotation, offset and untrimmed size of one frame, as its
// format writes them; false when the place is missing or broken.
bool readFrameGeometry(const ValueMap& dict, int format, SpriteFrame::Def& def) {
  if (format == 0) {
    auto x = finiteNumber(dict, "x"), y = finiteNumber(dict, "y");
    auto w = finiteNumber(dict, "width"), h = finiteNumber(dict, "height");
    if (!x || !y || !w || !h) return false;
    def.rect = Rect(*x, *y, *w, *h);
    // The offset and untrimmed size may be missing, unlike the place. A size left at zero becomes
    // the rect's size in the SpriteFrame constructor.
    def.offset = {finiteNumber(dict, "offsetX").value_or(0.f), finiteNumber(dict, "offsetY").value_or(0.f)};
    // Old packers wrote the untrimmed size negative.
    def.originalSize = {std::abs(finiteNumber(dict, "originalWidth").value_or(0.f)),
                        std::abs(finiteNumber(dict, "originalHeight").value_or(0.f))};
    return true;
  }
  const bool three = format == 3;
  auto rect = rectFromString(valueAt(dict, three ? "textureRect" : "frame").asString());
  if (!rect) return false;
  def.rect = *rect;
  // The format is tested first, so a "rotated" key in a format 1 file has no effect.
  def.rotated = format >= 2 && valueAt(dict, three ? "textureRotated" : "rotated").asBool();
  // A malformed offset or size does not reject the frame; def keeps its default for that field.
  if (auto offset = vec2FromString(valueAt(dict, three ? "spriteOffset" : "offset").asString())) def.offset = *offset;
  if (auto size = sizeFromString(valueAt(dict, three ? "spriteSourceSize" : "sourceSize").asString()))
    def.originalSize = *size;
  return true;
}

// Reads one frame's dictionary; false (and a log line) for one that is
// broken or reaches outside its texture.
bool readFrameDef(const ValueMap& dict, int format, const Texture& texture, const std::string& source,
                  const std::string& name, SpriteFrame::Def& def) {
  if (!readFrameGeometry(dict, format, def) || def.rect.size.width <= 0.f || def.rect.size.height <= 0.f) {
    log("atlas %s: frame %s has no valid %s", source.c_str(), name.c_str(),
        format == 0 ? "\"x\", \"y\", \"width\" and \"height\""
        : format == 3 ? "\"textureRect\" rectangle"
                      : "\"frame\" rectangle");
    return false;
  }
  // The rect has the size as shown, so a turned frame swaps its sides to get the area it covers:
  // 30x50 shown takes 50x30 in the texture.
  float storedW = def.rotated ? def.rect.size.height : def.rect.size.width;
  float storedH = def.rotated ? def.rect.size.width : def.rect.size.height;
  // Touching the far edge is allowed: 64 wide at x 192 ends at 256 and fits a texture 256 wide.
  // The pixel size is known before decoding, so this works for a texture decoded on first use too.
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
  // A failed parse is logged and then falls through, so the empty optional is what the caller
  // gets.
  if (!atlas) log("atlas %s: not a property list dictionary (%s)", plistPath.c_str(), error.c_str());
  return atlas;
}

// The texture an atlas names, beside the atlas file; without a name, the
// atlas's own name with ".png".
std::string atlasTexturePath(const std::string& plistPath, const ValueMap& atlas) {
  // With "ui/menu.plist" and the name "sheet.png" the result is "ui/sheet.png".
  std::string name = valueAt(valueAt(atlas, "metadata").asValueMap(), "textureFileName").asString();
  size_t slash = plistPath.find_last_of('/');
  std::string folder = slash == std::string::npos ? std::string() : plistPath.substr(0, slash + 1);
  if (name.empty()) {
    size_t dot = plistPath.find_last_of('.');
    // A dot before the last slash belongs to a folder, not to an extension: "ui.v2/menu" becomes
    // "ui.v2/menu.png", while "ui/menu.plist" becomes "ui/menu.png".
    std::string stem = (dot == std::string::npos || (slash != std::string::npos && dot < slash))
                           ? plistPath
                           : plistPath.substr(0, dot);
    return stem + ".png";
  }
  return folder + name;
}

// The atlas's texture. An atlas whose metadata asks for "decodeOnFirstUse"
// gets a texture of its declared "size" that reads its file only when a
// frame of it is first drawn; one without a usable size is decoded now.
Texture* loadAtlasTexture(const std::string& plistPath, const ValueMap& atlas, const std::string& texturePath) {
  TextureCache* textures = TextureCache::getInstance();
  const ValueMap& metadata = valueAt(atlas, "metadata").asValueMap();
  if (!valueAt(metadata, "decodeOnFirstUse").asBool()) return textures->addImage(texturePath);
  std::optional<Size> size = sizeFromString(valueAt(metadata, "size").asString());
  // Limits are checked before the casts to int below. A fraction is refused because the cast would
  // cut 512.5 to 512, and a declared size that differs from the decoded picture makes the texture
  // draw nothing.
  const bool whole = size && size->width >= 1.f && size->height >= 1.f && size->width <= 65536.f &&
                     size->height <= 65536.f && std::floor(size->width) == size->width &&
                     std::floor(size->height) == size->height;
  if (!whole) {
    log("atlas %s: \"decodeOnFirstUse\" needs the texture's \"size\" in whole pixels; decoded now",
        plistPath.c_str());
    return textures->addImage(texturePath);
  }
  // If the cache already has this file, that texture comes back with its own size and the declared
  // one is not used.
  return textures->addImageDecodedOnFirstUse(texturePath, static_cast<int>(size->width),
                                             static_cast<int>(size->height));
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
  // Compares the path as given, so the same spelling has to be used for loading, asking and
  // removing.
  if (isSpriteFramesWithFileLoaded(plistPath)) return;
  std::optional<ValueMap> atlas = readAtlas(plistPath);
  if (!atlas) return;
  // The caller's name goes to the texture cache unchanged; only a name taken from the metadata
  // gets the atlas's folder in front.
  std::string path = texturePath.empty() ? atlasTexturePath(plistPath, *atlas) : texturePath;
  Texture* texture = loadAtlasTexture(plistPath, *atlas, path);
  // Returning here leaves the path out of _loadedFiles, so a later call tries the atlas again.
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
  const int format = atlasFormat(atlas);
  if (!isAtlasFormatRead(format)) {
    log("atlas %s: format %d is not read (formats 0 to 3 are), no frames added", source.c_str(), format);
    return;
  }
  for (const auto& [name, value] : frames.asValueMap()) {
    SpriteFrame::Def def;
    // One broken frame is skipped and the rest of the atlas is still added.
    if (!readFrameDef(value.asValueMap(), format, *texture, source, name, def)) continue;
    RefPtr<SpriteFrame> frame = SpriteFrame::create(texture, def);
    // A name that exists already is taken over, source included. Removing the earlier atlas then
    // leaves this entry alone, and sprites that hold the old frame keep it.
    _frames[name] = Entry{frame, source};
    // Once the name has been added, a later miss after its removal is worth a new log line.
    _reportedMissing.erase(name);
    // Format 3 names the same picture under other names too.
    if (format != 3) continue;
    // An alias shares the frame object instead of copying it, and carries the same source so that
    // both leave together with the atlas.
    for (const Value& alias : valueAt(value.asValueMap(), "aliases").asValueVector()) {
      if (alias.getType() != Value::Type::String || alias.asString().empty()) continue;
      _frames[alias.asString()] = Entry{frame, source};
      _reportedMissing.erase(alias.asString());
    }
  }
  // Recorded even when some frames were skipped. A dictionary added under a path as its source
  // also makes addSpriteFramesWithFile return early for that path.
  _loadedFiles.insert(source);
}

void SpriteFrameCache::addSpriteFrame(const RefPtr<SpriteFrame>& frame, const std::string& name) {
  // No null frame gets into _frames, which is why the removal loops can use an entry's frame
  // without a check.
  if (!frame) return;
  // The empty source keeps this frame out of reach of a removal by atlas path.
  _frames[name] = Entry{frame, std::string()};
  _reportedMissing.erase(name);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistPath) const {
  return _loadedFiles.count(plistPath) > 0;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
  SpriteFrame* frame = findSpriteFrame(name);
  // insert reports true only when the name was not in the set yet, so repeated misses stay silent
  // until the name is added or reset() runs.
  if (!frame && _reportedMissing.insert(name).second) log("sprite frame %s: not in the cache", name.c_str());
  return frame;
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
  auto found = _frames.find(name);
  return found == _frames.end() ? nullptr : found->second.frame.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
  // erase returns the iterator after the removed entry; stepping on from an erased one would be
  // invalid.
  for (auto it = _frames.begin(); it != _frames.end();)
    it = it->second.source == plistPath ? _frames.erase(it) : std::next(it);
  // Forgetting the path lets addSpriteFramesWithFile read the atlas again.
  _loadedFiles.erase(plistPath);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture* texture) {
  for (auto it = _frames.begin(); it != _frames.end();)
    it = it->second.frame->getTexture() == texture ? _frames.erase(it) : std::next(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  // A count of 1 means this map entry holds the sole reference.
  for (auto it = _frames.begin(); it != _frames.end();)
    it = it->second.frame->getReferenceCount() == 1 ? _frames.erase(it) : std::next(it);
}

// Names already reported as missing stay in _reportedMissing, so they are not logged again;
// reset() clears those too.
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
