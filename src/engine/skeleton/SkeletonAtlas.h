#pragma once
// The text atlas that goes with a skeleton: page images and named pixel
// rectangles on them (format in docs/formats.md, "The atlas").

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {

struct AtlasRegion {
  int page = 0;  // index into SkeletonAtlas::pages()
  Rect pixels;   // x right, y down from the page image's top-left corner
};

class SkeletonAtlas {
 public:
  // Reads atlas text; `sourceName` names it in log lines. Lines it cannot
  // use are logged and skipped, so the result holds what could be read.
  static SkeletonAtlas parse(const std::string& text, const std::string& sourceName);

  // Page image paths as written in the atlas (relative to its folder).
  const std::vector<std::string>& pages() const { return _pages; }
  // nullptr when the atlas has no region of that name.
  const AtlasRegion* findRegion(const std::string& name) const;
  size_t regionCount() const { return _regions.size(); }

 private:
  std::vector<std::string> _pages;
  std::unordered_map<std::string, AtlasRegion> _regions;
};

}  // namespace eng
