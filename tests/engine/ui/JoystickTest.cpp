/*
 * Steers an on-screen joystick with simulated touches and checks what a game would read from it:
 * held state, offset, direction, strength and knob position. The fixture puts a 200 x 200 base
 * with an 80 x 80 knob at world (300, 300), so most expected values are the finger's distance from
 * that point. Other tests visit the scene into a draw queue and measure the quads. Whenever a
 * touch ends, by a lift or because the stick is taken away, all values must be back at rest.
 */
#include "engine/ui/Joystick.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "WidgetScene.h"

namespace eng::ui {
namespace {

using T = TouchEventType;

void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class JoystickTest : public test::WidgetScene {
 protected:
  void SetUp() override {
    WidgetScene::SetUp();
    addPicture("test/base.png", 200, 200, {10, 20, 30, 255});
    addPicture("test/knob.png", 80, 80, {200, 100, 50, 255});
    stick = Joystick::create(ImageReference::file("test/base.png"), ImageReference::file("test/knob.png"));
    stick->setPosition(300.f, 300.f);  // covers 200..400 both ways; centre (100, 100) in its own space
    scene->addChild(stick);
  }

  // Offset, direction and strength are compared exactly, since rest means plain zeros and not
  // merely small values. The knob rests at the base's centre, (100, 100) in the stick's own space.
  void expectAtRest() {
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->getOffset(), Vec2{});
    EXPECT_EQ(stick->getDirection(), Vec2{});
    EXPECT_EQ(stick->getStrength(), 0.f);
    expectNear(stick->getKnobPosition(), {100.f, 100.f});
  }

  // Quads drawn by the joystick, in drawing order: the base, then the knob.
  struct Quad {
    // The smallest upright box around the quad's four corners, in world coordinates, with the
    // alpha of its first vertex.
    float minX, minY, maxX, maxY;
    uint8_t alpha;
  };
  // Draws the scene into a fresh queue and takes the vertices four at a time. It counts whatever
  // the scene draws, so a test that adds another visible node would see that node's quads too.
  std::vector<Quad> drawnQuads() {
    DrawQueue queue;
    scene->visit(queue, AffineTransform::identity());
    std::vector<Quad> quads;
    const auto& v = queue.vertices();
    // Written as i + 3 < size because size - 3 would wrap round for an empty queue.
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
      // The limits start far outside the scene, so the first vertex replaces them.
      Quad q{1e9f, 1e9f, -1e9f, -1e9f, v[i].color.a};
      for (size_t k = i; k < i + 4; ++k) {
        q.minX = std::min(q.minX, v[k].position.x);
        q.maxX = std::max(q.maxX, v[k].position.x);
        q.minY = std::min(q.minY, v[k].position.y);
        q.maxY = std::max(q.maxY, v[k].position.y);
      }
      quads.push_back(q);
    }
    return quads;
  }

  RefPtr<Joystick> stick;
};

TEST_F(JoystickTest, ContentSizeIsTheBasePictureAndItStartsAtRest) {
  EXPECT_EQ(stick->getContentSize(), (Size{200.f, 200.f}));
  EXPECT_FLOAT_EQ(stick->getKnobRange(), 100.f);
  expectAtRest();
}

struct PullCase {
  const char* name;
  Vec2 finger;     // world
  Vec2 offset;     // from the base's centre
  float strength;
  Vec2 direction;
  Vec2 knob;       // in the joystick's space
};

class JoystickPullTest : public JoystickTest, public testing::WithParamInterface<PullCase> {};

TEST_P(JoystickPullTest, HeldFingerGivesOffsetDirectionStrengthAndKnob) {
  // For "rimDownLeft" the finger at (240, 220) is (-60, -80) from the centre, a distance of 100.
  // Against the knob range of 100 that is strength 1 and direction (-0.6, -0.8), with the knob at
  // (100 - 60, 100 - 80) = (40, 20).
  const PullCase& c = GetParam();
  touchDown({300.f, 300.f});
  touchMove(c.finger);
  EXPECT_TRUE(stick->isHeld());
  expectNear(stick->getOffset(), c.offset);
  EXPECT_NEAR(stick->getStrength(), c.strength, 1e-4f);
  expectNear(stick->getDirection(), c.direction);
  expectNear(stick->getKnobPosition(), c.knob);
}

// "centre" covers the zero offset, which has no direction: the result must be (0, 0), not the
// outcome of a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Pulls, JoystickPullTest,
    testing::Values(PullCase{"centre", {300.f, 300.f}, {0.f, 0.f}, 0.f, {0.f, 0.f}, {100.f, 100.f}},
                    PullCase{"halfRight", {350.f, 300.f}, {50.f, 0.f}, 0.5f, {1.f, 0.f}, {150.f, 100.f}},
                    PullCase{"rimDownLeft", {240.f, 220.f}, {-60.f, -80.f}, 1.f, {-0.6f, -0.8f}, {40.f, 20.f}},
                    // The offset is not limited; the knob stops at the rim.
                    PullCase{"farAbove", {300.f, 700.f}, {0.f, 400.f}, 1.f, {0.f, 1.f}, {100.f, 200.f}},
                    PullCase{"farLeft", {-300.f, 300.f}, {-600.f, 0.f}, 1.f, {-1.f, 0.f}, {0.f, 100.f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoystickTest, KnobRangeZeroLetsTheKnobFollowTheFingerAnywhere) {
  stick->setKnobRange(0.f);
  touchDown({300.f, 300.f});
  touchMove({600.f, 250.f});
  // The finger is (300, -50) from the centre, and the knob goes the whole way: (100 + 300, 100 -
  // 50).
  expectNear(stick->getKnobPosition(), {400.f, 50.f});
  EXPECT_FLOAT_EQ(stick->getStrength(), 1.f);  // measured against the base's rim
}

TEST_F(JoystickTest, SmallerKnobRangeSetsFullStrengthEarlier) {
  stick->setKnobRange(40.f);
  // Off centre by 20 of a range of 40, so the stick reads half strength from the first touch,
  // before any move.
  touchDown({320.f, 300.f});
  EXPECT_FLOAT_EQ(stick->getStrength(), 0.5f);
  touchMove({380.f, 300.f});
  EXPECT_FLOAT_EQ(stick->getStrength(), 1.f);
  // The finger is 80 away, but the knob stops at 40 from the centre.
  expectNear(stick->getKnobPosition(), {140.f, 100.f});
}

TEST_F(JoystickTest, OffsetIsInTheParentsSpace) {
  RefPtr<Node> holder = Node::create();
  holder->setScale(2.f);
  scene->addChild(holder);
  stick->removeFromParent(false);
  stick->setPosition(150.f, 150.f);  // world centre (300, 300), 400 across
  holder->addChild(stick);
  touchDown({300.f, 300.f});
  touchMove({400.f, 300.f});
  // The finger moved 100 in the world, which is 50 inside a parent scaled by 2. Measured in world
  // units the strength would be 1 instead of 0.5.
  expectNear(stick->getOffset(), {50.f, 0.f});
  EXPECT_NEAR(stick->getStrength(), 0.5f, 1e-4f);
}

TEST_F(JoystickTest, TouchOutsideTheBaseIsNotClaimed) {
  EventLog log;
  log.attach(stick);
  // 50 past the right side of the base. Moving onto the base afterwards must not pick the stick
  // up, since the touch was not claimed when it began.
  touchDown({450.f, 300.f});
  touchMove({300.f, 300.f});
  touchUp({300.f, 300.f});
  EXPECT_TRUE(log.types.empty());
  expectAtRest();
}

// What a game's touch callback sees with each event.
struct Seen {
  T type;
  bool held;
  Vec2 offset;
};

TEST_F(JoystickTest, CallbackSeesTheNewValuesAndARestingStickAtTheEnd) {
  for (Vec2 lift : {Vec2{320.f, 300.f}, Vec2{900.f, 300.f}}) {
    std::vector<Seen> seen;
    stick->addTouchEventListener([&](Ref*, T type) {
      // Reads the stick from inside the callback, so the values must be up to date before the
      // event is sent, not after.
      seen.push_back({type, stick->isHeld(), stick->getOffset()});
    });
    touchDown({310.f, 300.f});
    touchMove(lift);
    touchUp(lift);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].type, T::Began);
    EXPECT_TRUE(seen[0].held);
    expectNear(seen[0].offset, {10.f, 0.f});
    EXPECT_EQ(seen[1].type, T::Moved);
    // (20, 0) in the first round and (600, 0) in the second: the offset is not cut off at the knob
    // range.
    expectNear(seen[1].offset, lift - Vec2{300.f, 300.f});
    // Lifted over the base ends, lifted away from it cancels: both let go.
    EXPECT_EQ(seen[2].type, lift.x < 400.f ? T::Ended : T::Cancelled);
    EXPECT_FALSE(seen[2].held);
    // The offset is cleared before the last callback, so a game that copies it on each event stops
    // by itself.
    EXPECT_EQ(seen[2].offset, Vec2{});
    expectAtRest();
  }
}

struct TakenAway {
  const char* name;
  void (*takeAway)(Joystick& stick);
};

// Lets googletest name the case in its output instead of dumping the bytes of the struct.
void PrintTo(const TakenAway& t, std::ostream* os) { *os << t.name; }

class JoystickTakenAwayTest : public JoystickTest, public testing::WithParamInterface<TakenAway> {};

TEST_P(JoystickTakenAwayTest, HeldStickIsLetGoAtOnceAndHearsNoMore) {
  RefPtr<Node> holder = Node::create();
  scene->addChild(holder);
  // The holder gives the "parentHidden" case a parent to hide other than the scene.
  stick->removeFromParent(false);
  holder->addChild(stick);
  EventLog log;
  log.attach(stick);
  touchDown({300.f, 300.f});
  // Pulled to 80 of 100, so that the return to rest is a visible change.
  touchMove({380.f, 300.f});
  ASSERT_TRUE(stick->isHeld());
  GetParam().takeAway(*stick);
  EXPECT_EQ(log.types, (std::vector<T>{T::Began, T::Moved, T::Cancelled}));
  expectAtRest();
  // The finger is still down and passes over the base, but the stick must stay at rest and send
  // nothing.
  touchMove({250.f, 300.f});
  touchUp({250.f, 300.f});
  EXPECT_EQ(log.types.size(), 3u);
  expectAtRest();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, JoystickTakenAwayTest,
    testing::Values(TakenAway{"disabled", [](Joystick& s) { s.setEnabled(false); }},
                    TakenAway{"touchDisabled", [](Joystick& s) { s.setTouchEnabled(false); }},
                    TakenAway{"hidden", [](Joystick& s) { s.setVisible(false); }},
                    TakenAway{"parentHidden", [](Joystick& s) { s.getParent()->setVisible(false); }},
                    TakenAway{"removed", [](Joystick& s) { s.removeFromParent(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoystickTest, DrawsTheBaseThenTheKnobWhereTheFingerIs) {
  stick->setBaseOpacity(70);
  stick->setOpacity(255);
  std::vector<Quad> quads = drawnQuads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_FLOAT_EQ(quads[0].minX, 200.f);
  EXPECT_FLOAT_EQ(quads[0].maxY, 400.f);
  EXPECT_EQ(quads[0].alpha, 70);
  // The knob is 80 wide and centred on 300, so its left side is at 260. The base opacity of 70
  // does not reach it.
  EXPECT_FLOAT_EQ(quads[1].minX, 260.f);
  EXPECT_EQ(quads[1].alpha, 255);

  touchDown({300.f, 300.f});
  touchMove({350.f, 280.f});
  quads = drawnQuads();
  ASSERT_EQ(quads.size(), 2u);
  // The knob's centre follows the finger to (350, 280); 40 less on each axis gives 310 and 240.
  EXPECT_FLOAT_EQ(quads[1].minX, 310.f);
  EXPECT_FLOAT_EQ(quads[1].minY, 240.f);
}

TEST_F(JoystickTest, WidgetOpacityFadesBothPictures) {
  stick->setBaseOpacity(128);
  stick->setOpacity(0);
  // At opacity 0 no quads are queued at all, rather than two transparent ones.
  EXPECT_TRUE(drawnQuads().empty());
  stick->setOpacity(128);
  std::vector<Quad> quads = drawnQuads();
  ASSERT_EQ(quads.size(), 2u);
  // The base takes both opacities, 128 * 128 / 255 = 64.25, stored as 64; the knob takes only the
  // widget's 128.
  EXPECT_EQ(quads[0].alpha, 64);
  EXPECT_EQ(quads[1].alpha, 128);
}

TEST_F(JoystickTest, MissingPicturesDrawNothingButTheStickStillSteers) {
  RefPtr<Joystick> bare = Joystick::create(ImageReference::file("test/none.png"));
  EXPECT_FALSE(bare->hasBasePicture());
  EXPECT_FALSE(bare->hasKnobPicture());
  EXPECT_EQ(bare->getContentSize(), Size{});
  // An empty reference removes the knob picture, which leaves the base as the one quad. The other
  // joystick was not added to the scene and draws nothing here.
  stick->loadKnob({});
  std::vector<Quad> quads = drawnQuads();
  EXPECT_EQ(quads.size(), 1u);
  touchDown({300.f, 300.f});
  touchMove({330.f, 300.f});
  expectNear(stick->getOffset(), {30.f, 0.f});
}

}  // namespace
}  // namespace eng::ui
