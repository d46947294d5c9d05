/*
 * Writes a packed atlas as property list text: one dictionary of frames keyed by frame name, and
 * one of metadata about the texture. Rectangles, sizes and points go in as brace-delimited strings
 * made by the small helpers, not as nested dictionaries.
 */
#include "assetc/AtlasPlist.h"

#include <cstdio>

#include "assetc/PlistWriter.h"

namespace assetc {

namespace {

std::string rectText(const IntRect& r) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "{{%d,%d},{%d,%d}}", r.x, r.y, r.width, r.height);
  return buffer;
}

std::string sizeText(int w, int h) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "{%d,%d}", w, h);
  return buffer;
}

std::string pointText(double x, double y) {
  char buffer[64];
  // %g drops needless zeros, so an offset of -1.5 and 3 becomes {-1.5,3}.
  std::snprintf(buffer, sizeof buffer, "{%g,%g}", x, y);
  return buffer;
}

}  // namespace

std::string atlasPlistText(const Atlas& atlas, const std::string& textureFileName, bool decodeOnFirstUse) {
  PlistDict frames;
  for (const AtlasFrame& frame : atlas.frames) {
    // packAtlas never turns a picture, so rotated is false for every frame. A repeated name would
    // overwrite the earlier entry here, but packAtlas has already refused duplicates.
    frames[frame.name] = PlistDict{
        {"frame", rectText(frame.rect)},
        {"offset", pointText(frame.offsetX, frame.offsetY)},
        {"rotated", false},
        {"sourceColorRect", rectText(frame.sourceColorRect)},
        {"sourceSize", sizeText(frame.sourceWidth, frame.sourceHeight)},
    };
  }
  PlistDict metadata{
      {"format", 2},
      {"textureFileName", textureFileName},
      {"size", sizeText(atlas.texture.width, atlas.texture.height)},
  };
  if (decodeOnFirstUse) metadata["decodeOnFirstUse"] = true;
  return writePlist(PlistDict{{"frames", frames}, {"metadata", metadata}});
}

}  // namespace assetc
