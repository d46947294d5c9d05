/*
 * Samples a track's keyframe lists at one frame and writes the results to the bound node. An
 * unbound track does nothing, and a list without keyframes is skipped, so that property keeps the
 * value the node already has.
 */
#include "engine/scenefile/TimelineTrack.h"

#include <cmath>

#include "engine/ui/ImageApply.h"

namespace eng {

TimelineTrack::TimelineTrack(std::string nodeName, TrackKeyframes keys)
    : _nodeName(std::move(nodeName)), _keys(std::move(keys)) {}

void TimelineTrack::apply(float frame) const {
  Node* node = _node.get();
  if (!node) return;
  if (!_keys.position.empty()) node->setPosition(sampleKeyframes(_keys.position, frame, true));
  if (!_keys.scale.empty()) {
    Vec2 scale = sampleKeyframes(_keys.scale, frame, true);
    node->setScale(scale.x, scale.y);
  }
  if (!_keys.rotation.empty()) node->setRotation(sampleKeyframes(_keys.rotation, frame, true));
  if (!_keys.opacity.empty()) {
    // Clamped before rounding so that an overshoot does not wrap in the cast to a byte: 260
    // becomes 255, -3 becomes 0, 127.5 becomes 128.
    float opacity = std::clamp(sampleKeyframes(_keys.opacity, frame, true), 0.f, 255.f);
    node->setOpacity(static_cast<uint8_t>(std::lround(opacity)));
  }
  if (!_keys.color.empty()) node->setColor(sampleKeyframes(_keys.color, frame, true));
  if (!_keys.visible.empty()) node->setVisible(sampleKeyframes(_keys.visible, frame, false));
  if (!_keys.spriteFrame.empty()) {
    const ui::ImageReference& image = sampleKeyframes(_keys.spriteFrame, frame, false);
    ui::showImageOnNode(node, image);
  }
}

}  // namespace eng
