/*
 * Looks up the parts of a loaded skeleton by name, numbers its attachment names and turns pixel
 * rectangles into texture coordinates. The lookups by walking a vector give the first match, or -1
 * or null. A loader interns names while it reads, calls finish() when the skins are complete, and
 * calls setPageSize() after that, when a page image has been loaded.
 */
#include "engine/skeleton/SkeletonData.h"

namespace eng {

int SkeletonData::findBone(const std::string& name) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return static_cast<int>(i);
  return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == name) return static_cast<int>(i);
  return -1;
}

const Skin* SkeletonData::findSkin(const std::string& name) const {
  for (const Skin& skin : skins)
    if (skin.name == name) return &skin;
  return nullptr;
}

const SkeletonClip* SkeletonData::findAnimation(const std::string& name) const {
  for (const SkeletonClip& clip : animations)
    if (clip.name == name) return &clip;
  return nullptr;
}

int SkeletonData::internAttachmentName(const std::string& name) {
  // The size before the push is the position the new name will take, so map and vector stay in
  // step; a known name keeps its index.
  auto [it, added] = _attachmentIndex.emplace(name, static_cast<int>(attachmentNames.size()));
  if (added) attachmentNames.push_back(name);
  return it->second;
}

int SkeletonData::findAttachmentName(const std::string& name) const {
  auto it = _attachmentIndex.find(name);
  return it == _attachmentIndex.end() ? -1 : it->second;
}

void SkeletonData::setPageSize(int page, float width, float height) {
  if (width <= 0.f || height <= 0.f) return;
  for (Skin& skin : skins) {
    for (auto& [key, attachment] : skin.attachments) {
      if (attachment.page != page) continue;
      // A region from x 64 to 96 on a page 256 wide gives u0 = 0.25 and u1 = 0.375.
      float u0 = attachment.pixels.getMinX() / width, u1 = attachment.pixels.getMaxX() / width;
      // Pixel y runs down the image, as v does: the region's top edge is v0.
      float v0 = attachment.pixels.getMinY() / height, v1 = attachment.pixels.getMaxY() / height;
      if (attachment.rotated) {
        // Turned a quarter counter-clockwise on the page: the picture's
        // bottom edge runs up the stored right edge.
        attachment.uvs[0] = {u1, v1};
        attachment.uvs[1] = {u1, v0};
        attachment.uvs[2] = {u0, v0};
        attachment.uvs[3] = {u0, v1};
      } else {
        attachment.uvs[0] = {u0, v1};
        attachment.uvs[1] = {u1, v1};
        attachment.uvs[2] = {u1, v0};
        attachment.uvs[3] = {u0, v0};
      }
    }
  }
}

// The pointer leads into skins, so growing that vector afterwards could leave it dangling. It is
// null when no skin has that name.
void SkeletonData::finish() { _defaultSkin = findSkin("default"); }

}  // namespace eng
