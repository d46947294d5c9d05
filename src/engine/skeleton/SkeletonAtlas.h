#pragma once
// The text atlas that goes with a skeleton, in the skeleton tools' standard
// spelling (docs/formats.md, "The atlas"): a page's image name, then its
// size, format, filter and repeat lines, then its regions with their
// bounds, trim offsets and rotation; page images and named pixel
// rectangles on them.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {

struct AtlasRegion {
  int page = 0;  // index into SkeletonAtlas::pages()
  // Where the packed picture lies on its page, x right, y down from the
  // image's top-left corner; turned, it is as wide as the picture is tall.
  Rect pixels;
  // Stored turned a quarter counter-clockwise on the page.
  bool rotated = false;
  // The picture before the packer trimmed its empty border, and where the
  // packed part sits in it (from the left and from the bottom), upright.
  Size original;
  Vec2 offset;
  // The packed part's upright size.
  Size packedSize() const { return rotated ? Size{pixels.size.height, pixels.size.width} : pixels.size; }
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
  static void parseStandard(const std::string& text, const std::string& sourceName, SkeletonAtlas& atlas);
  void addRegion(const std::string& name, AtlasRegion region, const std::string& sourceName, int lineNumber);

  std::vector<std::string> _pages;
  std::unordered_map<std::string, AtlasRegion> _regions;
};

}  // namespace eng
