// What a frame does not show costs nothing: the draw queue leaves out
// triangles wholly outside the view or their clip, and a scroll view does
// not visit (draw, pose) what is scrolled out of it.
#include <gtest/gtest.h>

#include "engine/scene/DrawQueue.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"

namespace eng {
namespace {

void addSquare(DrawQueue& queue, float x, float y, float side) {
  const Vertex quad[4] = {{{x, y}, {0, 1}, {}}, {{x + side, y}, {1, 1}, {}},
                          {{x + side, y + side}, {1, 0}, {}}, {{x, y + side}, {0, 0}, {}}};
  queue.addQuad(nullptr, quad, BlendMode::Normal, 0.f);
}

struct SquareCase {
  const char* name;
  float x, y;
  bool kept;
};
void PrintTo(const SquareCase& c, std::ostream* os) { *os << c.name; }

class DrawQueueViewTest : public ::testing::TestWithParam<SquareCase> {};

// A 100 x 100 view; a 10-unit square at (x, y).
TEST_P(DrawQueueViewTest, OnlyWhatShowsIsKept) {
  DrawQueue queue;
  const Rect view(0, 0, 100, 100);
  queue.setView(&view);
  addSquare(queue, GetParam().x, GetParam().y, 10);
  EXPECT_EQ(queue.commands().size(), GetParam().kept ? 1u : 0u);
  EXPECT_EQ(queue.unseenCount(), GetParam().kept ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Squares, DrawQueueViewTest,
                         ::testing::Values(SquareCase{"Inside", 40, 40, true}, SquareCase{"OverTheLeftEdge", -5, 40, true},
                                           SquareCase{"OverTheTopCorner", 95, 95, true},
                                           SquareCase{"TouchingTheLeftEdgeFromOutside", -10, 40, false},
                                           SquareCase{"Right", 120, 40, false}, SquareCase{"Below", 40, -30, false},
                                           SquareCase{"Above", 40, 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawQueueClipTest, TheClipNarrowsTheViewAndNoViewKeepsEverything) {
  DrawQueue queue;
  const Rect view(0, 0, 100, 100);
  queue.setView(&view);
  queue.pushClip(Rect(0, 0, 50, 100));
  addSquare(queue, 60, 40, 10);  // in the view, outside the clip
  queue.popClip();
  EXPECT_TRUE(queue.commands().empty());
  queue.setView(nullptr);
  addSquare(queue, 500, 500, 10);
  EXPECT_EQ(queue.commands().size(), 1u);
  queue.clear();
  EXPECT_EQ(queue.unseenCount(), 0u);
}

// A node that counts its draws.
class CountingNode : public Node {
 public:
  int draws = 0;
  void draw(DrawQueue&, const AffineTransform&) override { ++draws; }
};

TEST(ScrollViewCullingTest, PagesScrolledOutOfViewAreNotVisited) {
  RefPtr<ui::ScrollView> view = makeRef<ui::ScrollView>();
  view->setContentSize({100, 100});
  view->setDirection(ui::ScrollView::Direction::Horizontal);
  view->setInnerContainerSize({300, 100});
  CountingNode* pages[3];
  for (int i = 0; i < 3; ++i) {
    RefPtr<Node> page = Node::create();
    page->setContentSize({100, 100});
    page->setPosition(100.f * static_cast<float>(i), 0);
    RefPtr<CountingNode> content = makeRef<CountingNode>();
    pages[i] = content;
    page->addChild(content);
    view->addChild(page);
  }
  DrawQueue queue;
  view->visit(queue, AffineTransform::identity());
  EXPECT_EQ(pages[0]->draws, 1);
  EXPECT_EQ(pages[1]->draws, 0);
  EXPECT_EQ(pages[2]->draws, 0);

  view->setInnerContainerPosition({-150, 0});  // half of page 1 and half of page 2
  view->visit(queue, AffineTransform::identity());
  EXPECT_EQ(pages[0]->draws, 1);
  EXPECT_EQ(pages[1]->draws, 1);
  EXPECT_EQ(pages[2]->draws, 1);
}

}  // namespace
}  // namespace eng
