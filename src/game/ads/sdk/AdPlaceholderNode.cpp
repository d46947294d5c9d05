/*
 * Builds the whole panel from flat quads that share one global Z, laid down back to front: border,
 * fill, then letters. Sizes follow from the content size, so the same code serves a banner strip
 * and a full screen.
 */
#include "game/ads/sdk/AdPlaceholderNode.h"

#include <algorithm>

#include "engine/scene/DrawQueue.h"

namespace sdk {

namespace {

// The letters on a 5 x 5 grid, top row first.
constexpr const char* kLetterA[5] = {".###.", "#...#", "#####", "#...#", "#...#"};
constexpr const char* kLetterD[5] = {"####.", "#...#", "#...#", "#...#", "####."};

constexpr eng::Color4B kInk{255, 255, 255, 255};
constexpr eng::Color4B kBorder{255, 210, 0, 255};

}  // namespace

eng::RefPtr<AdPlaceholderNode> AdPlaceholderNode::create(const eng::Size& size, eng::Color4B fill) {
  return eng::RefPtr<AdPlaceholderNode>(new AdPlaceholderNode(size, fill));
}

AdPlaceholderNode::AdPlaceholderNode(const eng::Size& size, eng::Color4B fill) : _fill(fill) {
  setContentSize(size);
  // draw() works from a corner at (0, 0) upwards, and the callers' positions mean the lower left
  // corner too.
  setAnchorPoint({0.f, 0.f});
}

void AdPlaceholderNode::addRect(eng::DrawQueue& queue, const eng::AffineTransform& nodeToWorld,
                                const eng::Rect& rect, eng::Color4B color) const {
  // Scales the colour's own alpha by the node's opacity, rounding down: alpha 235 at opacity 128
  // gives 117.
  color.a = static_cast<uint8_t>(color.a * getDisplayedOpacity() / 255);
  eng::Vertex quad[4] = {
      {nodeToWorld.apply({rect.getMinX(), rect.getMinY()}), {0.f, 1.f}, color},
      {nodeToWorld.apply({rect.getMaxX(), rect.getMinY()}), {1.f, 1.f}, color},
      {nodeToWorld.apply({rect.getMaxX(), rect.getMaxY()}), {1.f, 0.f}, color},
      {nodeToWorld.apply({rect.getMinX(), rect.getMaxY()}), {0.f, 0.f}, color},
  };
  queue.addQuad(nullptr, quad, eng::BlendMode::Normal, getGlobalZOrder());
}

void AdPlaceholderNode::draw(eng::DrawQueue& queue, const eng::AffineTransform& nodeToWorld) {
  const eng::Size& size = getContentSize();
  // Four per cent of the shorter side but at least 2: a 640 x 100 strip gets a border of 4.
  const float border = std::max(2.f, std::min(size.width, size.height) * 0.04f);
  addRect(queue, nodeToWorld, {0.f, 0.f, size.width, size.height}, kBorder);
  addRect(queue, nodeToWorld, {border, border, size.width - 2 * border, size.height - 2 * border}, _fill);

  // Two letters of five cells with one cell between them, half the panel high at most.
  const float cell = std::min(size.height * 0.5f / 5.f, size.width * 0.6f / 11.f);
  // For 640 x 100 the cell is min(10, 34.9) = 10, so the letters start at x = (640 - 110) / 2 =
  // 265 and reach from y = 75 down to 25.
  const float left = (size.width - 11.f * cell) / 2.f;
  const float top = (size.height + 5.f * cell) / 2.f;
  // Each letter advances six cells, five of its own and the gap. Rows count downwards while y
  // grows upwards, hence the subtraction from the top edge.
  for (int letter = 0; letter < 2; ++letter) {
    const char* const* rows = letter == 0 ? kLetterA : kLetterD;
    for (int row = 0; row < 5; ++row)
      for (int column = 0; column < 5; ++column)
        if (rows[row][column] == '#')
          addRect(queue, nodeToWorld,
                  {left + (letter * 6 + column) * cell, top - (row + 1) * cell, cell, cell}, kInk);
  }
}

}  // namespace sdk
