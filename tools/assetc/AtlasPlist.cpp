#include "assetc/AtlasPlist.h"

#include <cstdio>

#include "assetc/PlistWriter.h"

namespace assetc {

namespace {

std::string number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

std::string rectText(const IntRect& r) {
  return "{{" + std::to_string(r.x) + "," + std::to_string(r.y) + "},{" + std::to_string(r.width) + "," +
         std::to_string(r.height) + "}}";
}

std::string sizeText(int w, int h) { return "{" + std::to_string(w) + "," + std::to_string(h) + "}"; }

}  // namespace

std::string atlasPlistText(const Atlas& atlas, const std::string& textureFileName) {
  PlistDict frames;
  for (const AtlasFrame& frame : atlas.frames) {
    frames[frame.name] = PlistDict{
        {"frame", rectText(frame.rect)},
        {"offset", "{" + number(frame.offsetX) + "," + number(frame.offsetY) + "}"},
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
  return writePlist(PlistDict{{"frames", frames}, {"metadata", metadata}});
}

}  // namespace assetc
