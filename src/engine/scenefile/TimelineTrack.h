#pragma once
// One node's animation inside a timeline: keyframe lists for the node's
// position, scale, rotation, opacity, colour, visibility and sprite frame.
// The track finds its node by name when its timeline runs on a node; the
// game may bind it to any other node instead (the last binding wins).

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scenefile/Keyframes.h"
#include "engine/ui/ImageReference.h"

namespace eng {

struct TrackKeyframes {
  std::vector<Keyframe<Vec2>> position;
  std::vector<Keyframe<Vec2>> scale;
  std::vector<Keyframe<float>> rotation;
  std::vector<Keyframe<float>> opacity;
  std::vector<Keyframe<Color3B>> color;
  std::vector<Keyframe<bool>> visible;
  std::vector<Keyframe<ui::ImageReference>> spriteFrame;
};

class TimelineTrack : public Ref {
 public:
  TimelineTrack(std::string nodeName, TrackKeyframes keys);

  // The name of the node this track animates, as the document gives it.
  const std::string& getNodeName() const { return _nodeName; }
  // The node the track drives now, or nullptr while unbound.
  Node* getNode() const { return _node.get(); }
  // Binds the track to `node` (nullptr unbinds). The track keeps the node
  // alive until it is rebound or its timeline stops.
  void setNode(Node* node) { _node = node; }

  // Sets every animated property of the bound node to its value at `frame`.
  void apply(float frame) const;

  const TrackKeyframes& getKeyframes() const { return _keys; }

 private:
  std::string _nodeName;
  TrackKeyframes _keys;
  RefPtr<Node> _node;
};

}  // namespace eng
