/*
 * Turns picture references into sprite frames, choosing the cache by the reference's source, and
 * puts them on nodes.
 */
#include "engine/ui/ImageApply.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ImageView.h"

namespace eng::ui {

RefPtr<SpriteFrame> resolveImage(const ImageReference& image) {
  if (image.empty()) return nullptr;
  if (image.source == ImageSource::SpriteFrame)
    return SpriteFrameCache::getInstance()->getSpriteFrameByName(image.name);
  // A file yields a texture, not a frame, so it is wrapped in one here; a failed load gives
  // nullptr instead.
  Texture* texture = TextureCache::getInstance()->addImage(image.name);
  return texture ? SpriteFrame::create(texture) : nullptr;
}

void showImageOnNode(Node* node, const ImageReference& image) {
  if (auto* view = dynamic_cast<ImageView*>(node)) {
    view->loadTexture(image);
    return;
  }
  auto* sprite = dynamic_cast<Sprite*>(node);
  if (!sprite) return;
  // The frame is set only if it was resolved, so a failed lookup keeps the sprite's picture.
  if (RefPtr<SpriteFrame> frame = resolveImage(image)) sprite->setSpriteFrame(frame);
}

}  // namespace eng::ui
