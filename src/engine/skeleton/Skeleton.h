#pragma once
// One posable instance of a SkeletonData: the bones' current local values
// and world transforms, the slots' colours and attachments, and the skin.
// World transforms are in the space of the skeleton's owner (its node).

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng {

struct Bone {
  float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f;
  AffineTransform world;  // bone space to skeleton space
};

struct Slot {
  int attachment = -1;  // attachment name index, -1 shows nothing
  Color4F color;
};

class Skeleton {
 public:
  explicit Skeleton(SkeletonDataPtr data);

  const SkeletonData& data() const { return *_data; }
  std::vector<Bone>& bones() { return _bones; }
  const std::vector<Bone>& bones() const { return _bones; }
  std::vector<Slot>& slots() { return _slots; }
  const std::vector<Slot>& slots() const { return _slots; }

  // Puts every bone and slot back to the values of the file.
  void setToSetupPose();
  // Recomputes every bone's world transform from the local values
  // (parents come before children in the bone list).
  void updateWorldTransforms();

  // Switches to a named skin; an unknown name is logged and changes nothing.
  bool setSkin(const std::string& name);
  const Skin* getSkin() const { return _skin; }

  // What the slot shows: the current skin's attachment of that name, else
  // the default skin's; nullptr when neither has one.
  const RegionAttachment* attachmentOf(int slot) const {
    // Drawing asks every frame; the answer changes only with the name or
    // the skin.
    const Resolved& resolved = _resolved[static_cast<size_t>(slot)];
    if (resolved.name == _slots[static_cast<size_t>(slot)].attachment) return resolved.attachment;
    return resolveAttachment(slot);
  }

 private:
  // What attachmentOf last found for each slot.
  struct Resolved {
    int name = -2;  // never a valid name index, so the first ask looks up
    const RegionAttachment* attachment = nullptr;
  };

  const RegionAttachment* resolveAttachment(int slot) const;

  SkeletonDataPtr _data;
  std::vector<Bone> _bones;
  std::vector<Slot> _slots;
  mutable std::vector<Resolved> _resolved;
  const Skin* _skin = nullptr;
};

}  // namespace eng
