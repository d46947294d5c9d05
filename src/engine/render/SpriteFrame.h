#pragma once
// A named piece of a texture: where it sits in the texture, whether it is
// stored turned, and how the trimmed piece sits in the untrimmed picture.

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace eng {

class SpriteFrame : public Ref {
 public:
  struct Def {
    // The trimmed picture in texture pixels, y down, with its size as
    // shown; a rotated frame occupies height x width in the texture.
    Rect rect;
    // Stored turned 90 degrees clockwise in the texture.
    bool rotated = false;
    // Centre of the trimmed picture minus the centre of the untrimmed
    // one, design units, y up.
    Vec2 offset;
    // The untrimmed picture's size; zero means the rect's size.
    Size originalSize;
  };

  // The whole texture.
  static RefPtr<SpriteFrame> create(Texture* texture);
  static RefPtr<SpriteFrame> create(Texture* texture, const Rect& rect);
  static RefPtr<SpriteFrame> create(Texture* texture, const Def& def);

  Texture* getTexture() const { return _texture; }
  const Rect& getRect() const { return _def.rect; }
  bool isRotated() const { return _def.rotated; }
  const Vec2& getOffset() const { return _def.offset; }
  const Size& getOriginalSize() const { return _def.originalSize; }

 private:
  SpriteFrame(Texture* texture, const Def& def);

  RefPtr<Texture> _texture;
  Def _def;
};

}  // namespace eng
