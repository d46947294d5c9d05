/*
 * Applies the keys that all node types share. Each value starts as the node's current one, is
 * replaced if its key is present, and is then written back, so what a builder or a nested document
 * set survives unless it is overridden.
 */
#include "engine/scenefile/detail/NodeProperties.h"

namespace eng {

void applyNodeProperties(JsonFields& fields, Node& node) {
  std::string name = node.getName();
  int tag = node.getTag();
  Vec2 position = node.getPosition(), anchor = node.getAnchorPoint();
  Vec2 scale{node.getScaleX(), node.getScaleY()};
  Vec2 skew{node.getSkewX(), node.getSkewY()};
  float rotation = node.getRotation(), globalZ = node.getGlobalZOrder();
  bool visible = node.isVisible();
  bool cascadeOpacity = node.isCascadeOpacityEnabled(), cascadeColor = node.isCascadeColorEnabled();
  uint8_t opacity = node.getOpacity();
  Color3B color = node.getColor();
  int zOrder = node.getLocalZOrder();

  fields.read("name", name);
  fields.read("tag", tag);
  fields.read("position", position);
  fields.read("anchor", anchor);
  fields.readScale("scale", scale);
  fields.read("rotation", rotation);
  fields.read("skew", skew);
  fields.read("visible", visible);
  fields.readByte("opacity", opacity);
  fields.read("color", color);
  fields.read("cascadeOpacity", cascadeOpacity);
  fields.read("cascadeColor", cascadeColor);
  fields.read("zOrder", zOrder);
  fields.read("globalZOrder", globalZ);
  // One bad key prevents all the writes below, so the node is not left half updated; the reader
  // then drops it.
  if (!fields.ok()) return;

  node.setName(name);
  node.setTag(tag);
  node.setAnchorPoint(anchor);
  node.setPosition(position);
  node.setScale(scale.x, scale.y);
  node.setRotation(rotation);
  node.setSkewX(skew.x);
  node.setSkewY(skew.y);
  node.setVisible(visible);
  node.setCascadeOpacityEnabled(cascadeOpacity);
  node.setCascadeColorEnabled(cascadeColor);
  node.setOpacity(opacity);
  node.setColor(color);
  // DocumentReader::buildNode reads this order back when it adds the node to its parent.
  node.setLocalZOrder(zOrder);
  node.setGlobalZOrder(globalZ);
}

}  // namespace eng
