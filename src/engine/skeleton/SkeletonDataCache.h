#pragma once
// Skeleton data shared by file. Every skeleton made from the same JSON
// file, atlas and scale shares one SkeletonData, read, parsed and given
// its page textures once; the data is read-only, so each skeleton still
// poses and plays on its own.
//
// The cache holds no data itself: an entry lives as long as some skeleton
// (or a caller keeping the pointer, as the loading scene does for the
// home scene) holds it, and goes with the last of them, so a scene change
// frees what the new scene does not use and nothing needs purging. Its
// page textures then are the texture cache's alone and go with its next
// removeUnusedTextures().

#include <map>
#include <memory>
#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace eng {

class SkeletonDataCache {
 public:
  static SkeletonDataCache* getInstance();

  // The data of the skeleton file `jsonPath` with its atlas, every length
  // times `scale`. Never null: a file that is missing or cannot be read
  // gives empty data (logged), which is not kept, so the next call tries
  // again.
  SkeletonDataPtr get(const std::string& jsonPath, const std::string& atlasPath, float scale = 1.f);
  // Whether someone holds the data of those files at that scale.
  bool isHeld(const std::string& jsonPath, const std::string& atlasPath, float scale = 1.f) const;
  // Entries some holder still keeps.
  size_t heldCount() const;

 private:
  SkeletonDataCache() = default;
  // Keyed by the files the paths lead to, so two names of one file share.
  static std::string keyOf(const std::string& jsonPath, const std::string& atlasPath, float scale);
  static SkeletonDataPtr load(const std::string& jsonPath, const std::string& atlasPath, float scale);
  void forgetExpired();

  std::map<std::string, std::weak_ptr<const SkeletonData>> _data;
};

}  // namespace eng
