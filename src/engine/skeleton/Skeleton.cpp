/*
 * Holds the current values of bones and slots and derives world transforms and visible attachments
 * from them. A pose is built in order: setToSetupPose, changes to the local values, then
 * updateWorldTransforms; until that last step the world transforms are those of the former pose.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>

#include "engine/core/Log.h"

namespace eng {

Skeleton::Skeleton(SkeletonDataPtr data) : _data(std::move(data)) {
  _bones.resize(_data->bones.size());
  _slots.resize(_data->slots.size());
  _resolved.resize(_data->slots.size());
  _skin = _data->defaultSkin();
  setToSetupPose();
  updateWorldTransforms();
}

void Skeleton::setToSetupPose() {
  for (size_t i = 0; i < _bones.size(); ++i) {
    const BoneData& setup = _data->bones[i];
    Bone& bone = _bones[i];
    bone.x = setup.x;
    bone.y = setup.y;
    bone.rotation = setup.rotation;
    bone.scaleX = setup.scaleX;
    bone.scaleY = setup.scaleY;
  }
  for (size_t i = 0; i < _slots.size(); ++i) {
    _slots[i].attachment = _data->slots[i].attachment;
    _slots[i].color = _data->slots[i].color;
  }
}

void Skeleton::updateWorldTransforms() {
  Bone* bones = _bones.data();
  const BoneData* setup = _data->bones.data();
  const size_t count = _bones.size();
  for (size_t i = 0; i < count; ++i) {
    Bone& bone = bones[i];
    float radians = degreesToRadians(bone.rotation);
    float c = std::cos(radians), s = std::sin(radians);
    // Scale, then rotate counter-clockwise, then move to (x, y).
    AffineTransform local{c * bone.scaleX, s * bone.scaleX, -s * bone.scaleY, c * bone.scaleY, bone.x, bone.y};
    int parent = setup[i].parent;
    // One forward pass is enough because the parent's world transform was already renewed in this
    // pass.
    bone.world = parent < 0 ? local : local.then(bones[parent].world);
  }
}

bool Skeleton::setSkin(const std::string& name) {
  const Skin* skin = _data->findSkin(name);
  if (!skin) {
    log("skeleton %s: no skin \"%s\", keeping \"%s\"", _data->path.c_str(), name.c_str(),
        _skin ? _skin->name.c_str() : "");
    return false;
  }
  _skin = skin;
  // Remembered attachments belong to the old skin, and an unchanged name would keep returning
  // them.
  _resolved.assign(_resolved.size(), Resolved{});
  return true;
}

const RegionAttachment* Skeleton::resolveAttachment(int slot) const {
  int name = _slots[static_cast<size_t>(slot)].attachment;
  Resolved& resolved = _resolved[static_cast<size_t>(slot)];
  // Stored before the lookup's outcome is known, so an empty result is remembered as well.
  resolved.name = name;
  resolved.attachment = nullptr;
  if (name < 0) return nullptr;
  if (_skin) resolved.attachment = _skin->find(slot, name);
  const Skin* fallback = _data->defaultSkin();
  // Skips a second search when the current skin is the default one.
  if (!resolved.attachment && fallback && fallback != _skin) resolved.attachment = fallback->find(slot, name);
  return resolved.attachment;
}

}  // namespace eng
