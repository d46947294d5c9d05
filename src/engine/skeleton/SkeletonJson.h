#pragma once
// Reads the skeleton JSON document (docs/formats.md, "Skeletons") into a
// SkeletonData. Works from memory so that tests and fuzzers need no files;
// SkeletonAnimation reads the files and loads the page textures.

#include <string>

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng {

class SkeletonJson {
 public:
  // Never null. A document that cannot be read gives data without bones
  // (one log line naming `sourceName`); items that cannot be used are
  // logged and skipped. `scale` multiplies every length in the document.
  static std::shared_ptr<SkeletonData> parse(const std::string& json, const SkeletonAtlas& atlas, float scale,
                               const std::string& sourceName);
};

}  // namespace eng
