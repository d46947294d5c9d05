/*
 * Drives a three-page view through code, swipes and taps, and checks where its inner container
 * comes to rest. Page i shows when the container's x is -400 * i, so most checks compare that x
 * with the current index. Touches go through the dispatcher, and frames() runs the main loop to
 * let a slide finish before its end position is read. The lost-drag cases take the view or button
 * away in mid-drag and expect the scroll to stop at once.
 */
#include "engine/ui/PageView.h"

#include <gtest/gtest.h>

#include "WidgetScene.h"
#include "engine/ui/Button.h"

namespace eng::ui {
namespace {

using T = TouchEventType;

// Three pages of 400 x 300 at the origin; page 0 holds a button.
class PageViewTest : public test::WidgetScene {
 protected:
  void SetUp() override {
    WidgetScene::SetUp();
    addPicture("test/page-button.png", 100, 100);
    pages = PageView::create();
    pages->setContentSize({400.f, 300.f});
    for (int i = 0; i < 3; ++i) pages->addPage(Node::create());
    button = Button::create("test/page-button.png");
    button->setPosition(200.f, 150.f);
    pages->getPage(0)->addChild(button);
    scene->addChild(pages);
    // Counts events of whatever type, so a test that expects 0 rules out every report from the
    // view.
    pages->addEventListener([this](PageView*, PageView::EventType) { ++turns; });
  }
  RefPtr<PageView> pages;
  RefPtr<Button> button;
  int turns = 0;
};

TEST_F(PageViewTest, IndexIsMinusOneUntilAPageIsSetOrReached) {
  EXPECT_EQ(pages->getCurrentPageIndex(), -1);
  EXPECT_EQ(pages->getInnerContainerPosition().x, 0.f);  // page 0 shows anyway
  // Setting the index jumps without a slide: no frame runs before x is read as -2 * 400 = -800.
  pages->setCurrentPageIndex(2);
  EXPECT_EQ(pages->getCurrentPageIndex(), 2);
  EXPECT_EQ(pages->getInnerContainerPosition().x, -800.f);
}

TEST_F(PageViewTest, ScrollToPageSlidesThere) {
  pages->scrollToPage(1);
  // The index changes at once while the container still has to travel. After two frames it is
  // strictly between 0 and -400, and 60 more frames bring it exactly to -400.
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  frames(2);
  float midway = pages->getInnerContainerPosition().x;
  EXPECT_LT(midway, 0.f);
  EXPECT_GT(midway, -400.f);
  frames(60);
  EXPECT_EQ(pages->getInnerContainerPosition().x, -400.f);
}

TEST_F(PageViewTest, SwipeLeftTurnsToTheNextPageAndReportsIt) {
  // At y 50 the finger passes below the button, which covers 150..250 by 100..200, so the view
  // alone handles this touch. It travels 200, half a page.
  drag({300.f, 50.f}, {100.f, 50.f});
  frames(60);
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  EXPECT_EQ(pages->getInnerContainerPosition().x, -400.f);
  EXPECT_EQ(turns, 1);
}

TEST_F(PageViewTest, ShortSwipeSnapsBack) {
  pages->setCurrentPageIndex(1);
  // 20 of 400 units is too little to turn the page. The zero count also shows that
  // setCurrentPageIndex reports nothing.
  drag({200.f, 50.f}, {180.f, 50.f});
  frames(60);
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  EXPECT_EQ(pages->getInnerContainerPosition().x, -400.f);
  EXPECT_EQ(turns, 0);
}

TEST_F(PageViewTest, SwipeRightOnTheFirstPageStaysThere) {
  pages->setCurrentPageIndex(0);
  drag({100.f, 50.f}, {350.f, 50.f});
  frames(60);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0);
  EXPECT_EQ(pages->getInnerContainerPosition().x, 0.f);
}

TEST_F(PageViewTest, SwipeStartingOnAButtonTurnsThePageAndCancelsTheButton) {
  EventLog log;
  log.attach(button);
  // The finger goes down inside the button, so the button gets Began first. Once the view takes
  // the drag over, the button must end with Cancelled, not Ended, or a swipe would count as a
  // click.
  drag({230.f, 150.f}, {30.f, 150.f});
  frames(60);
  EXPECT_EQ(pages->getCurrentPageIndex(), 1);
  ASSERT_FALSE(log.types.empty());
  EXPECT_EQ(log.types.front(), T::Began);
  EXPECT_EQ(log.types.back(), T::Cancelled);
}

// A drag that loses its finger half way (the view or the button it began
// on is disabled, hidden or removed) stops at once and settles on a page;
// the finger's further moves do not scroll.
struct LostDrag {
  // Also becomes the suffix of the test's name, so it must be unique and hold only letters, digits
  // or underscores.
  const char* name;
  bool startOnButton;
  // A plain function pointer, so the lambdas in the table cannot capture; they get what they need
  // as arguments.
  void (*takeAway)(PageView& pages, Button& button);
};

// googletest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const LostDrag& l, std::ostream* os) { *os << l.name; }

class PageViewLostDragTest : public PageViewTest, public testing::WithParamInterface<LostDrag> {};

TEST_P(PageViewLostDragTest, StopsAndSettlesOnAPage) {
  const Vec2 start = GetParam().startOnButton ? Vec2{230.f, 150.f} : Vec2{300.f, 50.f};
  touchDown(start);
  // Three moves carry the finger 150 to the left with a frame before each. Where the drag began on
  // the button, the view must have taken the touch over by the end of them.
  for (float dx : {-50.f, -100.f, -150.f}) {
    frames(1);
    touchMove(start + Vec2{dx, 0.f});
  }
  ASSERT_TRUE(pages->isDragging());
  GetParam().takeAway(*pages, *button);
  // No frame runs in between, so the drag has to end inside the takeAway call itself.
  EXPECT_FALSE(pages->isDragging());
  const float stopped = pages->getInnerContainerPosition().x;
  touchMove(start + Vec2{-300.f, 0.f});
  EXPECT_EQ(pages->getInnerContainerPosition().x, stopped);
  touchUp(start + Vec2{-300.f, 0.f});
  frames(60);
  // Either neighbouring page will do; what matters is that the container rests exactly on the page
  // the index names.
  EXPECT_EQ(pages->getInnerContainerPosition().x, -400.f * float(pages->getCurrentPageIndex()));
  EXPECT_EQ(dispatcher().getActiveTouchCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PageViewLostDragTest,
    testing::Values(LostDrag{"viewDisabled", false, [](PageView& p, Button&) { p.setEnabled(false); }},
                    LostDrag{"viewHidden", false, [](PageView& p, Button&) { p.setVisible(false); }},
                    LostDrag{"viewTouchDisabled", false, [](PageView& p, Button&) { p.setTouchEnabled(false); }},
                    LostDrag{"viewDisabledWhileATakenButtonHolds", true,
                             [](PageView& p, Button&) { p.setEnabled(false); }},
                    LostDrag{"viewHiddenWhileATakenButtonHolds", true,
                             [](PageView& p, Button&) { p.setVisible(false); }},
                    LostDrag{"buttonHidden", true, [](PageView&, Button& b) { b.setVisible(false); }},
                    LostDrag{"buttonRemoved", true, [](PageView&, Button& b) { b.removeFromParent(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageViewTest, TapOnAButtonStillEndsOnIt) {
  EventLog log;
  log.attach(button);
  touchDown({200.f, 150.f});
  // A move of about 3 units must not start a scroll: the button keeps the touch and sees it as
  // Moved.
  touchMove({203.f, 151.f});  // a finger wobbles a little
  touchUp({203.f, 151.f});
  EXPECT_EQ(log.types, (std::vector<T>{T::Began, T::Moved, T::Ended}));
  EXPECT_EQ(pages->getInnerContainerPosition().x, 0.f);
}

TEST_F(PageViewTest, OnlyTheVisiblePartOfAButtonTakesTouches) {
  EventLog log;
  log.attach(button);
  pages->setInnerContainerPosition({-190.f, 0.f});  // the button now spans x -40..60, the view 0..400
  // This point is inside the button but left of the view's edge at x 0; the later one at x 30 is
  // inside both.
  touchDown({-20.f, 150.f});
  touchUp({-20.f, 150.f});
  EXPECT_TRUE(log.types.empty());
  touchDown({30.f, 150.f});
  touchUp({30.f, 150.f});
  EXPECT_EQ(log.types, (std::vector<T>{T::Began, T::Ended}));
}

TEST_F(PageViewTest, PagesTakeTheViewsSizeSideBySide) {
  for (size_t i = 0; i < pages->getPageCount(); ++i) {
    EXPECT_EQ(pages->getPage(i)->getContentSize(), (Size{400.f, 300.f}));
    EXPECT_EQ(pages->getPage(i)->getPositionX(), 400.f * float(i));
  }
  EXPECT_EQ(pages->getInnerContainerSize(), (Size{1200.f, 300.f}));
}

}  // namespace
}  // namespace eng::ui
