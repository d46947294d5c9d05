#pragma once
// A node that shows a picture: a whole texture or one sprite frame of an
// atlas. Its content size is the frame's untrimmed size and its anchor is
// the centre. A sprite without a picture (a missing file or frame) is a
// plain node that draws nothing.

#include <string>

#include "engine/action/Flippable.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/DrawQueue.h"
#include "engine/scene/Node.h"

namespace eng {

class Sprite : public Node, public Flippable {
 public:
  static RefPtr<Sprite> create();
  // A picture file through the texture cache.
  static RefPtr<Sprite> create(const std::string& file);
  static RefPtr<Sprite> createWithSpriteFrameName(const std::string& frameName);
  static RefPtr<Sprite> createWithSpriteFrame(const RefPtr<SpriteFrame>& frame);
  static RefPtr<Sprite> createWithTexture(Texture* texture);
  static RefPtr<Sprite> createWithTexture(Texture* texture, const Rect& rect);
  Sprite();

  // Shows the whole texture; the content size becomes the texture's.
  void setTexture(const std::string& file);
  void setTexture(Texture* texture);
  Texture* getTexture() const;
  // Shows part of the current texture (texture pixels, y down).
  void setTextureRect(const Rect& rect);

  void setSpriteFrame(const std::string& frameName);
  void setSpriteFrame(const RefPtr<SpriteFrame>& frame);
  SpriteFrame* getSpriteFrame() const { return _frame; }
  bool isFrameDisplayed(const SpriteFrame* frame) const { return frame && frame == _frame.get(); }

  // Mirrors the picture inside the content box without touching the
  // node's scale, so children are not mirrored.
  void setFlippedX(bool flipped) override { _flippedX = flipped; }
  void setFlippedY(bool flipped) { _flippedY = flipped; }
  bool isFlippedX() const override { return _flippedX; }
  bool isFlippedY() const { return _flippedY; }

  void setBlendMode(BlendMode mode) { _blendMode = mode; }
  BlendMode getBlendMode() const { return _blendMode; }

  void draw(DrawQueue& queue, const AffineTransform& nodeToWorld) override;

  // The four corners this sprite adds to the queue (bottom-left,
  // bottom-right, top-right, top-left); false when it has no picture.
  bool buildQuad(const AffineTransform& nodeToWorld, Vertex quad[4]) const;

 private:
  // The picture's corners in node space (bottom-left, bottom-right,
  // top-right, top-left), their texture coordinates and the colour.
  struct LocalQuad {
    Vec2 corners[4];
    Vec2 uvs[4];
    Color4B color;
  };
  bool buildLocalQuad(LocalQuad& quad) const;

  RefPtr<SpriteFrame> _frame;
  bool _flippedX = false;
  bool _flippedY = false;
  BlendMode _blendMode = BlendMode::Normal;
};

}  // namespace eng
