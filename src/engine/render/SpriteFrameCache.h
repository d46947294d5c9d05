#pragma once
// Sprite frames by name, read from atlas property lists (the "frames" and
// "metadata" dictionaries; see docs/formats.md, "Sprite atlases"). Frames
// stay until removed; later scenes take sprites from them by name.

#include <map>
#include <set>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();

  // Adds every frame of the atlas at `plistPath`; the texture is the
  // metadata's "textureFileName" beside the plist. A missing or broken
  // atlas or texture is logged once and adds nothing.
  void addSpriteFramesWithFile(const std::string& plistPath);
  // The same with the texture named by the caller (a name for the
  // texture cache); an empty name means the metadata's.
  void addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath);
  // Adds the frames of an atlas dictionary already read. `source` names
  // the atlas in log lines and for removeSpriteFramesFromFile.
  void addSpriteFramesWithDictionary(const ValueMap& atlas, Texture* texture, const std::string& source);
  void addSpriteFrame(const RefPtr<SpriteFrame>& frame, const std::string& name);
  bool isSpriteFramesWithFileLoaded(const std::string& plistPath) const;

  // nullptr for an unknown name, logged once per name.
  SpriteFrame* getSpriteFrameByName(const std::string& name);
  // The same without the log line, for callers that only probe.
  SpriteFrame* findSpriteFrame(const std::string& name) const;

  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFramesFromFile(const std::string& plistPath);
  void removeSpriteFramesFromTexture(Texture* texture);
  // Drops frames that nothing outside the cache holds.
  void removeUnusedSpriteFrames();
  void removeSpriteFrames();

  // Back to the state of a fresh process (tests).
  void reset();

 private:
  SpriteFrameCache() = default;

  struct Entry {
    RefPtr<SpriteFrame> frame;
    std::string source;  // the atlas it came from, empty when added alone
  };
  std::map<std::string, Entry> _frames;
  std::set<std::string> _loadedFiles;
  std::set<std::string> _reportedMissing;
};

}  // namespace eng
