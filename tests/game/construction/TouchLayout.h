#pragma once
// The layout rules for what a child touches: each target at least 100
// design units across, whole inside the visible screen, out of the bottom
// 40 units, and not covered by another target; and the home button on
// screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace touch_layout {

inline eng::Rect worldBox(const eng::Node* node) {
  const eng::Size& size = node->getContentSize();
  const eng::Vec2 a = node->convertToWorldSpace({0, 0});
  const eng::Vec2 b = node->convertToWorldSpace({size.width, size.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Boxes come through float transforms; a hundredth of a unit is rounding.
constexpr float kMinimumSide = 100.f - 0.01f;

inline void expectTouchable(const std::vector<const eng::Node*>& targets, const std::string& state) {
  const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
  for (size_t i = 0; i < targets.size(); ++i) {
    const eng::Rect box = worldBox(targets[i]);
    const std::string what = state + ": " + targets[i]->getName();
    EXPECT_GE(box.size.width, kMinimumSide) << what;
    EXPECT_GE(box.size.height, kMinimumSide) << what;
    EXPECT_GE(box.getMinX(), 0.f) << what;
    EXPECT_LE(box.getMaxX(), visible.width) << what;
    EXPECT_GE(box.getMinY(), 40.f) << what;
    EXPECT_LE(box.getMaxY(), visible.height) << what;
    for (size_t j = i + 1; j < targets.size(); ++j)
      EXPECT_FALSE(box.intersectsRect(worldBox(targets[j]))) << what << " and " << targets[j]->getName();
  }
}

inline void expectHomeButtonOnScreen(const eng::Node* layer, const std::string& state) {
  const eng::Node* home = layer->getChildByName("buttonHome");
  ASSERT_NE(home, nullptr) << state;
  EXPECT_TRUE(home->isVisible()) << state;
  const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
  const eng::Rect box = worldBox(home);
  EXPECT_GE(box.getMinX(), 0.f) << state;
  EXPECT_LE(box.getMaxY(), visible.height) << state;
  EXPECT_GE(box.size.width, kMinimumSide) << state;
}

}  // namespace touch_layout
