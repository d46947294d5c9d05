#pragma once
// The touch-target rules of the rescue games, checked where a child would
// meet each target: at least 100 design units across within the part of
// the screen above the bottom 40 units (where wrists rest), and the home
// button on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace rescue_layout {

constexpr float kMinTarget = 100.f;
constexpr float kWristBand = 40.f;

// The node's content rectangle on the screen.
inline eng::Rect onScreen(const eng::Node* node) {
  const eng::Size& size = node->getContentSize();
  return node->getNodeToWorldTransform().apply(eng::Rect(0, 0, size.width, size.height));
}

inline void expectTouchTarget(const eng::Node* node, const std::string& what) {
  ASSERT_NE(node, nullptr) << what;
  const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
  const eng::Rect box = onScreen(node);
  const float left = std::max(box.getMinX(), 0.f), right = std::min(box.getMaxX(), visible.width);
  const float bottom = std::max(box.getMinY(), kWristBand), top = std::min(box.getMaxY(), visible.height);
  EXPECT_GE(right - left, kMinTarget) << what << " is too narrow where it can be touched";
  EXPECT_GE(top - bottom, kMinTarget) << what << " is too low or too short where it can be touched";
}

inline void expectHomeButtonOnScreen(const eng::Node* home) {
  ASSERT_NE(home, nullptr);
  const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
  const eng::Rect box = onScreen(home);
  EXPECT_GE(box.getMinX(), 0.f);
  EXPECT_GE(box.getMinY(), 0.f);
  EXPECT_LE(box.getMaxX(), visible.width);
  EXPECT_LE(box.getMaxY(), visible.height);
}

}  // namespace rescue_layout
