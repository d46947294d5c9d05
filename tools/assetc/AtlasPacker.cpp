/*
 * Turns a list of pictures into one texture and a frame for each picture. packAtlas trims every
 * picture, unless told not to, and wraps it in a padded rectangle. It then lists the power-of-two
 * textures with enough area and lets packInto try them from the most wanted down. Pixels are
 * copied only once a size has taken every rectangle, so a failed try costs no drawing.
 */
#include "assetc/AtlasPacker.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "assetc/BuildError.h"

namespace assetc {

IntRect visibleBounds(const Image& image) {
  int left = image.width;
  int top = image.height;
  int right = -1;
  int bottom = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.pixel(x, y)[3] != 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  // right is still -1 when no pixel was visible, which includes a picture of zero width or height.
  // For such an empty picture the 1 x 1 answer lies outside it, so a caller must check the size
  // before copying.
  if (right < 0) {
    return IntRect{0, 0, 1, 1};
  }
  return IntRect{left, top, right - left + 1, bottom - top + 1};
}

namespace {

// Tries one texture size; true when every rectangle found a place.
bool packInto(std::vector<stbrp_rect>& rects, int width, int height) {
  // One node for each texture column: with fewer, stb_rect_pack rounds widths up and may refuse
  // rectangles that would fit.
  std::vector<stbrp_node> nodes(static_cast<size_t>(width));
  stbrp_context context;
  stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
  for (auto& rect : rects) {
    rect.was_packed = 0;
  }
  return stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1;
}

}  // namespace

Atlas packAtlas(const std::vector<AtlasInput>& inputs, const std::string& atlasName, const AtlasPackDef& def) {
  std::set<std::string> names;
  std::vector<IntRect> trims;
  std::vector<stbrp_rect> rects;
  long long area = 0;
  for (size_t i = 0; i < inputs.size(); ++i) {
    if (!names.insert(inputs[i].name).second) {
      throw BuildError(atlasName, "two pictures share the frame name \"" + inputs[i].name + "\"");
    }
    IntRect trim = def.trim ? visibleBounds(inputs[i].image)
                            : IntRect{0, 0, std::max(1, inputs[i].image.width), std::max(1, inputs[i].image.height)};
    trims.push_back(trim);
    stbrp_rect rect{};
    rect.id = static_cast<int>(i);
    // Padding counts on both sides: a picture 10 wide with padding 2 takes 14, and two neighbours
    // end up at least 4 pixels apart.
    rect.w = trim.width + 2 * def.padding;
    rect.h = trim.height + 2 * def.padding;
    area += static_cast<long long>(rect.w) * rect.h;
    rects.push_back(rect);
  }

  // Power-of-two sizes: smallest area first, then the most square, then wide.
  std::vector<std::pair<int, int>> sizes;
  for (int w = 64; w <= def.maxSize; w *= 2) {
    for (int h = 64; h <= def.maxSize; h *= 2) {
      // The summed area is only a lower bound. Gaps between rectangles can still make a listed
      // size fail, and then the next one is tried.
      if (static_cast<long long>(w) * h >= area) sizes.emplace_back(w, h);
    }
  }
  // For an area of 5000, 64 x 64 is too small with 4096; 128 x 64 and 64 x 128 tie on area and
  // squareness, so the wide one is tried first.
  std::stable_sort(sizes.begin(), sizes.end(), [](auto a, auto b) {
    const long long areaA = static_cast<long long>(a.first) * a.second;
    const long long areaB = static_cast<long long>(b.first) * b.second;
    if (areaA != areaB) return areaA < areaB;
    const int squarenessA = std::abs(a.first - a.second);
    const int squarenessB = std::abs(b.first - b.second);
    if (squarenessA != squarenessB) return squarenessA < squarenessB;
    return a.first > b.first;
  });

  for (auto [width, height] : sizes) {
    if (!packInto(rects, width, height)) {
      continue;
    }
    Atlas atlas;
    atlas.texture = Image(width, height);
    atlas.frames.resize(inputs.size());
    for (const auto& rect : rects) {
      const auto index = static_cast<size_t>(rect.id);
      const Image& source = inputs[index].image;
      const IntRect& trim = trims[index];
      AtlasFrame& frame = atlas.frames[index];
      frame.name = inputs[index].name;
      frame.rect = IntRect{rect.x + def.padding, rect.y + def.padding, trim.width, trim.height};
      frame.sourceColorRect = trim;
      frame.sourceWidth = source.width;
      frame.sourceHeight = source.height;
      // A picture 10 x 10 whose visible part is 4 x 4 at (2, 0) gets offsetX 2 + 2 - 5 = -1 and
      // offsetY -(0 + 2 - 5) = 3: left of the centre and above it.
      frame.offsetX = trim.x + trim.width / 2.0 - source.width / 2.0;
      frame.offsetY = -(trim.y + trim.height / 2.0 - source.height / 2.0);
      if (source.width > 0 && source.height > 0) {
        blitImage(source, trim.x, trim.y, trim.width, trim.height, atlas.texture, frame.rect.x, frame.rect.y);
      }
    }
    return atlas;
  }
  throw BuildError(atlasName, "the pictures do not fit into " + std::to_string(def.maxSize) + " x " +
                                  std::to_string(def.maxSize) + " pixels; split the atlas");
}

}  // namespace assetc
