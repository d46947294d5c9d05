#pragma once
// Turning an ImageReference into something on screen.

#include "engine/core/Ref.h"
#include "engine/ui/ImageReference.h"

namespace eng {
class Node;
class SpriteFrame;
}  // namespace eng

namespace eng::ui {

// The sprite frame of `image`: a whole picture file through the texture
// cache, or a frame of the sprite-frame cache. nullptr (logged once by the
// cache) when it does not exist, and for an empty reference.
RefPtr<SpriteFrame> resolveImage(const ImageReference& image);

// Shows `image` on `node` when it is a sprite or an image view; other
// nodes are left alone. A missing picture leaves the node as it was.
void showImageOnNode(Node* node, const ImageReference& image);

}  // namespace eng::ui
