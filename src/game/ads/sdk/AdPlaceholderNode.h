#pragma once
// A flat panel with a border and the block letters "AD" in its middle:
// what the desktop ads layer shows where a real ad would be, so that
// nobody mistakes it for part of the game. Drawn in flat colour; needs no
// picture or font.

#include "engine/core/Color.h"
#include "engine/scene/Node.h"

namespace sdk {

class AdPlaceholderNode : public eng::Node {
 public:
  static eng::RefPtr<AdPlaceholderNode> create(const eng::Size& size, eng::Color4B fill);

  void draw(eng::DrawQueue& queue, const eng::AffineTransform& nodeToWorld) override;

 private:
  AdPlaceholderNode(const eng::Size& size, eng::Color4B fill);
  void addRect(eng::DrawQueue& queue, const eng::AffineTransform& nodeToWorld, const eng::Rect& rect,
               eng::Color4B color) const;

  eng::Color4B _fill;
};

}  // namespace sdk
