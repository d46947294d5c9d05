/*
 * Feeds hand-made SDL events to the pointer input and checks the touches that reach listeners
 * through the event dispatcher. The fixture's listener records where touches begin, move and end
 * and counts the cancelled ones. Mouse and finger events must both come out in design coordinates,
 * with y pointing up.
 */
#include "engine/app/PointerInput.h"

#include <gtest/gtest.h>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchAllAtOnce.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "harness/Harness.h"

namespace {

using eng::Vec2;

SDL_Event mouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = 0;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The button state in the event stays zero, so a drag is recognised only if the input remembers
// the earlier press.
SDL_Event mouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not in window units as for
// the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class PointerInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = eng::Scene::create();
    harness.runScene(scene);
    auto one = eng::EventListenerTouchOneByOne::create();
    // Returning true claims the touch; without that the listener would not be told of its moves,
    // end or cancelling.
    one->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
      began.push_back(t->getLocation());
      return true;
    };
    one->onTouchMoved = [this](eng::Touch* t, eng::Event*) { moved.push_back(t->getLocation()); };
    one->onTouchEnded = [this](eng::Touch* t, eng::Event*) { ended.push_back(t->getLocation()); };
    one->onTouchCancelled = [this](eng::Touch*, eng::Event*) { ++cancelled; };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(one, scene);
  }
  void feed(const SDL_Event& e) { input.handleEvent(e, window, pixels); }

  harness::Harness harness;
  eng::RefPtr<eng::Scene> scene;
  eng::PointerInput input;
  // A window of 667 x 375 units drawn with 1334 x 750 pixels.
  eng::Size window{667, 375};
  // Twice the window size in each direction, so a mix-up of units and pixels shows in the results.
  eng::Size pixels{1334, 750};
  std::vector<Vec2> began, moved, ended;
  int cancelled = 0;
};

// The press at (100, 75) becomes (200, 150) in pixels, and y is then measured from the bottom: 750
// - 150 = 600. The release at window y 0 is the top edge, 750.
TEST_F(PointerInputTest, LeftMouseButtonIsOneFingerInDesignCoordinates) {
  feed(mouseMotion(10, 10));  // no button: nothing
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 75));
  feed(mouseMotion(110, 75));
  feed(mouseButton(SDL_MOUSEBUTTONUP, 120, 0));
  ASSERT_EQ(began.size(), 1u);
  EXPECT_EQ(began[0], Vec2(200, 600));  // window units doubled, y turned up
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0], Vec2(220, 600));
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0], Vec2(240, 750));
}

// Half the width is 667 and a quarter is 333.5, so fractions are kept. The fingers arrive in
// separate events, and the second listener is called once for each.
TEST_F(PointerInputTest, TouchScreenFingersAreSeparateTouches) {
  std::vector<size_t> counts;
  auto all = eng::EventListenerTouchAllAtOnce::create();
  all->onTouchesBegan = [&](const std::vector<eng::Touch*>& touches, eng::Event*) { counts.push_back(touches.size()); };
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(all, 1);
  feed(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
  feed(finger(SDL_FINGERDOWN, 78, 0.25f, 0.f));
  EXPECT_EQ(input.getActiveCount(), 2u);
  ASSERT_EQ(began.size(), 2u);
  EXPECT_EQ(began[0], Vec2(667, 375));
  EXPECT_EQ(began[1], Vec2(333.5f, 750));
  EXPECT_EQ(counts.size(), 2u);
  // Cancelling must tell the listener about both held fingers and also forget them, so the active
  // count returns to 0.
  input.cancelAll();
  EXPECT_EQ(cancelled, 2);
  EXPECT_EQ(input.getActiveCount(), 0u);
}

// SDL can make mouse events out of touches and marks them with this id. If they were accepted, one
// finger would count twice.
TEST_F(PointerInputTest, MouseEventsMadeFromTouchesAreIgnored) {
  SDL_Event e = mouseButton(SDL_MOUSEBUTTONDOWN, 100, 75);
  e.button.which = SDL_TOUCH_MOUSEID;
  feed(e);
  EXPECT_TRUE(began.empty());
}

}  // namespace
