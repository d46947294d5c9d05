/*
 * Sends simulated touches at world positions to a button in a scene, then checks which events its
 * listener heard and which look it shows. The fixture places one 100 x 50 button and attaches a
 * log, and the tests compare the log's whole list, so an extra or missing event fails as surely as
 * a wrong one. The parameterized tests share two scripts: releasing at different places, and
 * taking the button away while a finger holds it, from outside or from its own handler.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "WidgetScene.h"

namespace eng::ui {
namespace {

using T = TouchEventType;

class ButtonTest : public test::WidgetScene {
 protected:
  void SetUp() override {
    WidgetScene::SetUp();
    addPicture("test/button.png", 100, 50);
    addPicture("test/button-down.png", 100, 50);
    button = Button::create("test/button.png", "test/button-down.png");
    button->setPosition(200.f, 200.f);  // centre anchor: covers 150..250 x 175..225
    scene->addChild(button);
    log.attach(button);
  }
  RefPtr<Button> button;
  EventLog log;
};

TEST_F(ButtonTest, ContentSizeIsTheNormalPicture) {
  EXPECT_EQ(button->getContentSize(), (Size{100.f, 50.f}));
}

// Where the finger is lifted, in world coordinates, and the event that must close the touch.
struct ReleaseCase {
  const char* name;
  Vec2 release;
  TouchEventType last;
};

class ButtonReleaseTest : public ButtonTest, public testing::WithParamInterface<ReleaseCase> {};

TEST_P(ButtonReleaseTest, ReleaseInsideEndsAndOutsideCancels) {
  touchDown({200.f, 200.f});
  EXPECT_EQ(button->getLook(), Button::Look::Pressed);
  touchMove(GetParam().release);
  touchUp(GetParam().release);
  // The move is reported even when it leaves the button; only the lift decides between Ended and
  // Cancelled.
  EXPECT_EQ(log.types, (std::vector<T>{T::Began, T::Moved, GetParam().last}));
  EXPECT_EQ(button->getLook(), Button::Look::Normal);
}

// The button covers 150..250 x 175..225. The "edge" case lifts exactly on the corner (250, 225),
// which counts as inside; "outside" is 10 past the right side.
INSTANTIATE_TEST_SUITE_P(Releases, ButtonReleaseTest,
                         testing::Values(ReleaseCase{"inside", {240.f, 220.f}, T::Ended},
                                         ReleaseCase{"edge", {250.f, 225.f}, T::Ended},
                                         ReleaseCase{"outside", {260.f, 200.f}, T::Cancelled},
                                         ReleaseCase{"farAway", {900.f, 700.f}, T::Cancelled}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, TouchOutsideIsNotClaimed) {
  // x = 100 is 50 left of the button's left side.
  touchDown({100.f, 200.f});
  touchUp({100.f, 200.f});
  EXPECT_TRUE(log.types.empty());
}

TEST_F(ButtonTest, DisabledOrTouchDisabledButtonGetsNothing) {
  button->setEnabled(false);
  touchDown({200.f, 200.f});
  touchUp({200.f, 200.f});
  EXPECT_EQ(button->getLook(), Button::Look::Disabled);
  // Enabled again first, so that the second half tests the touch flag by itself.
  button->setEnabled(true);
  button->setTouchEnabled(false);
  touchDown({200.f, 200.f});
  touchUp({200.f, 200.f});
  EXPECT_TRUE(log.types.empty());
}

// Whatever takes a held button away, its handler hears Cancelled at once
// (a held pedal is let go) and the finger's later moves and lift go to
// nobody, even once the button is back.
struct TakenAway {
  const char* name;
  // Plain function pointers, so the lambdas in the table cannot capture; all they work on comes in
  // as arguments. giveBack gets the holder and the scene because a removed node can no longer
  // reach them through its parent.
  void (*takeAway)(Button& button);
  void (*giveBack)(Button& button, Node& holder, Node& scene);
};

// googletest finds this by argument lookup and prints the name instead of the struct's raw bytes.
void PrintTo(const TakenAway& t, std::ostream* os) { *os << t.name; }

class ButtonTakenAwayTest : public ButtonTest, public testing::WithParamInterface<TakenAway> {};

TEST_P(ButtonTakenAwayTest, HeldButtonIsCancelledAtOnce) {
  RefPtr<Node> holder = Node::create();
  scene->addChild(holder);
  // Moves the button under a holder, so that a case can hide or remove the parent instead of the
  // button itself. The fixture's own reference keeps the button alive while it has no parent.
  button->removeFromParent(false);
  holder->addChild(button);
  touchDown({200.f, 200.f});
  GetParam().takeAway(*button);
  EXPECT_EQ(log.types, (std::vector<T>{T::Began, T::Cancelled}));
  EXPECT_FALSE(button->isHighlighted());
  // Given back while the finger is still down: the move and lift that follow land on a button that
  // could take touches again, yet the list must not grow.
  GetParam().giveBack(*button, *holder, *scene);
  touchMove({210.f, 200.f});
  touchUp({210.f, 200.f});
  EXPECT_EQ(log.types, (std::vector<T>{T::Began, T::Cancelled}));
  // The dispatcher must also forget the touch, though its button was taken away halfway.
  EXPECT_EQ(dispatcher().getActiveTouchCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ButtonTakenAwayTest,
    testing::Values(
        TakenAway{"disabled", [](Button& b) { b.setEnabled(false); }, [](Button& b, Node&, Node&) { b.setEnabled(true); }},
        TakenAway{"touchDisabled", [](Button& b) { b.setTouchEnabled(false); },
                  [](Button& b, Node&, Node&) { b.setTouchEnabled(true); }},
        TakenAway{"hidden", [](Button& b) { b.setVisible(false); }, [](Button& b, Node&, Node&) { b.setVisible(true); }},
        TakenAway{"parentHidden", [](Button& b) { b.getParent()->setVisible(false); },
                  [](Button&, Node& holder, Node&) { holder.setVisible(true); }},
        TakenAway{"removed", [](Button& b) { b.removeFromParent(false); },
                  [](Button& b, Node& holder, Node&) { holder.addChild(&b); }},
        TakenAway{"parentRemoved", [](Button& b) { b.getParent()->removeFromParent(false); },
                  [](Button&, Node& holder, Node& scene) { scene.addChild(&holder); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A one-shot button that takes itself away as it is pressed.
TEST_P(ButtonTakenAwayTest, TakenAwayByItsOwnBeganHandlerIsCancelledAtOnce) {
  RefPtr<Node> holder = Node::create();
  scene->addChild(holder);
  button->removeFromParent(false);
  holder->addChild(button);
  button->addTouchEventListener([this](Ref*, T type) {
    // Recorded before takeAway runs: if Cancelled arrives during that call, the list still reads
    // Began, Cancelled.
    log.types.push_back(type);
    if (type == T::Began) GetParam().takeAway(*button);
  });
  touchDown({200.f, 200.f});
  // Two entries also show that the fixture's listener no longer runs beside this one; otherwise
  // events would be listed twice.
  EXPECT_EQ(log.types, (std::vector<T>{T::Began, T::Cancelled}));
  GetParam().giveBack(*button, *holder, *scene);
  touchMove({210.f, 200.f});
  touchUp({210.f, 200.f});
  EXPECT_EQ(log.types, (std::vector<T>{T::Began, T::Cancelled}));
}

TEST_F(ButtonTest, ButtonLetGoBeforeItIsTakenAwayHearsNothingMore) {
  touchDown({200.f, 200.f});
  touchUp({200.f, 200.f});
  // The touch has already ended, so none of these three has anything left to cancel.
  button->setEnabled(false);
  button->setVisible(false);
  button->removeFromParent();
  EXPECT_EQ(log.types, (std::vector<T>{T::Began, T::Ended}));
}

TEST_F(ButtonTest, SwallowedTouchDoesNotReachAButtonBelow) {
  RefPtr<Button> below = Button::create("test/button.png");
  below->setPosition(200.f, 200.f);
  // The order of -1 puts this button behind the fixture's at the same place, so the front one is
  // offered the touch first.
  scene->addChild(below, -1);
  EventLog belowLog;
  belowLog.attach(below);
  touchDown({200.f, 200.f});
  touchUp({200.f, 200.f});
  EXPECT_TRUE(belowLog.types.empty());
  // With swallowing off, the same touch goes on to the button behind.
  button->setSwallowTouches(false);
  touchDown({200.f, 200.f});
  touchUp({200.f, 200.f});
  EXPECT_EQ(belowLog.types, (std::vector<T>{T::Began, T::Ended}));
}

TEST_F(ButtonTest, InvisibleParentHidesTheButtonFromTouches) {
  RefPtr<Node> holder = Node::create();
  scene->addChild(holder);
  button->removeFromParent(false);
  holder->addChild(button);
  // Hidden before the touch begins, and through the parent alone; the button's own visible flag is
  // left as it was.
  holder->setVisible(false);
  touchDown({200.f, 200.f});
  touchUp({200.f, 200.f});
  EXPECT_TRUE(log.types.empty());
}

}  // namespace
}  // namespace eng::ui
