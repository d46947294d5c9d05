#pragma once
// Packs named pictures into one texture. Each picture is trimmed to its
// visible pixels first; the frame keeps where the trimmed part sat in the
// original so that a sprite still has the original's size and centre.

#include <string>
#include <vector>

#include "assetc/Image.h"

namespace assetc {

struct IntRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct AtlasInput {
  std::string name;
  Image image;
};

struct AtlasFrame {
  std::string name;
  IntRect rect;             // in the texture
  IntRect sourceColorRect;  // the trimmed part, in the original picture (y down)
  int sourceWidth = 0;
  int sourceHeight = 0;
  // Centre of the trimmed part minus the centre of the original, y up.
  double offsetX = 0;
  double offsetY = 0;
};

struct AtlasPackDef {
  int padding = 2;      // empty pixels around every frame, against filtering bleed
  int maxSize = 4096;   // largest texture side tried
  bool trim = true;     // cut transparent borders (skeleton regions keep theirs)
};

struct Atlas {
  Image texture;
  std::vector<AtlasFrame> frames;  // in input order
};

// The smallest visible rectangle of the picture (alpha > 0); a fully
// transparent picture keeps one pixel, so that it still makes a frame.
IntRect visibleBounds(const Image& image);

// Throws BuildError (naming atlasName) when the pictures do not fit into
// maxSize x maxSize or two inputs share a name.
Atlas packAtlas(const std::vector<AtlasInput>& inputs, const std::string& atlasName,
                const AtlasPackDef& def = {});

}  // namespace assetc
