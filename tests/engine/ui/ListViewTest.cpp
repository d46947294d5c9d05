#include "engine/ui/ListView.h"

#include <gtest/gtest.h>

#include "WidgetScene.h"

namespace eng::ui {
namespace {

// A vertical list 200 x 300 of ten 200 x 100 items with 20 between them:
// content 10 * 100 + 9 * 20 = 1180 high.
class ListViewTest : public test::WidgetScene {
 protected:
  void SetUp() override {
    WidgetScene::SetUp();
    list = ListView::create();
    list->setContentSize({200.f, 300.f});
    list->setItemsMargin(20.f);
    for (int i = 0; i < 10; ++i) {
      RefPtr<Node> item = Node::create();
      item->setContentSize({200.f, 100.f});
      item->setAnchorPoint({0.5f, 0.5f});
      list->pushBackCustomItem(item);
    }
    scene->addChild(list);
  }
  // The item's centre in the view's space.
  Vec2 centreInView(size_t index) {
    Node* item = list->getItem(index);
    return list->convertToNodeSpace(item->convertToWorldSpace({100.f, 50.f}));
  }
  RefPtr<ListView> list;
};

TEST_F(ListViewTest, ItemsRunDownFromTheTopWithTheMargin) {
  EXPECT_EQ(list->getInnerContainerSize(), (Size{200.f, 1180.f}));
  EXPECT_NEAR(centreInView(0).y, 250.f, 1e-3f);  // first item at the top of the view
  EXPECT_NEAR(centreInView(1).y, 130.f, 1e-3f);
}

TEST_F(ListViewTest, ScrollToItemCentresItOverTheDuration) {
  list->scrollToItem(5, {0.5f, 0.5f}, {0.5f, 0.5f}, 4.f);
  frames(60);  // 1 s of 4: on its way
  float partway = centreInView(5).y;
  EXPECT_LT(partway, 150.f);
  frames(200);
  EXPECT_NEAR(centreInView(5).y, 150.f, 1e-2f);
  EXPECT_FALSE(list->isAutoScrolling());
}

TEST_F(ListViewTest, ScrollToTheLastItemStopsAtTheEnd) {
  list->jumpToItem(9, {0.5f, 0.5f}, {0.5f, 0.5f});
  // Centring would lift the content above its end; it stops with the last item at the bottom.
  EXPECT_NEAR(centreInView(9).y, 50.f, 1e-3f);
}

TEST_F(ListViewTest, DragScrollsAndWithoutBounceStopsAtTheEnds) {
  list->setInertiaScrollEnabled(false);
  drag({100.f, 100.f}, {100.f, 250.f});
  EXPECT_NEAR(centreInView(0).y, 400.f, 1e-3f);  // moved up 150 with the finger
  drag({100.f, 250.f}, {100.f, 10.f});  // pulls down past the top end
  frames(30);
  EXPECT_NEAR(centreInView(0).y, 250.f, 1e-3f);
}

TEST_F(ListViewTest, BouncePullsPastTheEndThenSpringsBack) {
  list->setBounceEnabled(true);
  list->setInertiaScrollEnabled(false);
  touchDown({100.f, 250.f});
  touchMove({100.f, 150.f});
  EXPECT_GT(centreInView(0).y, 150.f);  // stretched: follows the finger with resistance
  EXPECT_LT(centreInView(0).y, 250.f);
  touchUp({100.f, 150.f});
  frames(60);
  EXPECT_NEAR(centreInView(0).y, 250.f, 1e-3f);
}

TEST_F(ListViewTest, InertiaGlidesOnAfterAFastRelease) {
  list->setInertiaScrollEnabled(true);
  drag({100.f, 50.f}, {100.f, 150.f}, 2);  // 100 in two frames
  float atRelease = centreInView(0).y;
  frames(30);
  EXPECT_GT(centreInView(0).y, atRelease + 10.f);
  list->setInertiaScrollEnabled(false);
  list->jumpToTop();
  float before = centreInView(0).y;
  drag({100.f, 50.f}, {100.f, 150.f}, 2);
  float released = centreInView(0).y;
  frames(30);
  EXPECT_NEAR(centreInView(0).y, released, 1e-3f);
  EXPECT_GT(released, before);
}

TEST_F(ListViewTest, ItemRemovedByOtherCodeLeavesTheList) {
  Node* third = list->getItem(2);
  third->removeFromParent();
  EXPECT_EQ(list->getItems().size(), 9u);
  EXPECT_EQ(list->getIndex(third), -1);
  list->doLayout();
  EXPECT_EQ(list->getInnerContainerSize().height, 9 * 100.f + 8 * 20.f);
}

TEST_F(ListViewTest, HorizontalListRunsFromTheLeft) {
  RefPtr<ListView> row = ListView::create();
  row->setDirection(ScrollView::Direction::Horizontal);
  row->setContentSize({300.f, 100.f});
  row->setItemsMargin(40.f);
  for (int i = 0; i < 3; ++i) {
    RefPtr<Node> item = Node::create();
    item->setContentSize({100.f, 80.f});
    row->pushBackCustomItem(item);
  }
  EXPECT_EQ(row->getInnerContainerSize(), (Size{380.f, 100.f}));
  EXPECT_EQ(row->getItem(1)->getPosition(), (Vec2{140.f, 10.f}));
}

}  // namespace
}  // namespace eng::ui
