#pragma once
// A skeleton's setup, shared by every instance made from the same files:
// bones, slots, skins with their region attachments, animations, and the
// atlas pages they cut from. Indices refer into the vectors here; nothing
// holds pointers across instances.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonClip.h"

namespace eng {

struct BoneData {
  std::string name;
  int parent = -1;  // always lower than the bone's own index
  float x = 0.f, y = 0.f;
  float rotation = 0.f;  // degrees, counter-clockwise
  float scaleX = 1.f, scaleY = 1.f;
  float length = 0.f;
};

struct SlotData {
  std::string name;
  int bone = 0;
  int attachment = -1;  // index into SkeletonData::attachmentNames, -1 for none
  Color4F color;
};

// A textured rectangle fixed to a slot's bone.
struct RegionAttachment {
  int page = -1;        // atlas page, -1 when the region is missing (draws nothing)
  Rect pixels;          // the region on its page
  bool rotated = false;  // stored turned a quarter counter-clockwise
  Vec2 corners[4];      // in the bone's space: bottom-left, bottom-right, top-right, top-left
  Vec2 uvs[4];          // filled once the page's size is known
};

struct Skin {
  std::string name;
  // Key: slot index << 32 | attachment name index.
  std::unordered_map<uint64_t, RegionAttachment> attachments;

  static uint64_t key(int slot, int attachmentName) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(slot)) << 32) |
           static_cast<uint32_t>(attachmentName);
  }
  const RegionAttachment* find(int slot, int attachmentName) const {
    auto it = attachments.find(key(slot, attachmentName));
    return it == attachments.end() ? nullptr : &it->second;
  }
};

struct AtlasPage {
  std::string path;         // as the atlas names it
  RefPtr<Texture> texture;  // nullptr: attachments on this page draw untextured
};

class SkeletonData {
 public:
  std::string path;  // the JSON file, for log lines
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;  // in draw order
  std::vector<Skin> skins;      // "default" first when the file has one
  std::vector<SkeletonClip> animations;
  std::vector<std::string> attachmentNames;  // every attachment name the file uses, once
  std::vector<AtlasPage> pages;

  int findBone(const std::string& name) const;
  int findSlot(const std::string& name) const;
  const Skin* findSkin(const std::string& name) const;
  const Skin* defaultSkin() const { return _defaultSkin; }
  const SkeletonClip* findAnimation(const std::string& name) const;
  // The index of `name` in attachmentNames, added when new.
  int internAttachmentName(const std::string& name);
  int findAttachmentName(const std::string& name) const;

  // Fills the texture coordinates of every attachment cut from `page`
  // once the page image's size in pixels is known.
  void setPageSize(int page, float width, float height);

  // Call once the vectors are complete (the loader does).
  void finish();

 private:
  std::unordered_map<std::string, int> _attachmentIndex;
  const Skin* _defaultSkin = nullptr;
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

}  // namespace eng
