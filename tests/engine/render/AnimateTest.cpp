/*
 * Plays animations on a sprite and checks which frame it shows as time is stepped by hand. Four
 * frames are cut from one strip texture; the sprite starts on frame 0 and the animations use the
 * others, so seeing frame 0 again means the original came back. After runAction a zero-length step
 * starts the action, and later steps count from there.
 */
#include "engine/render/Animate.h"

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "harness/Harness.h"
#include "RenderTestSupport.h"

namespace {

using eng::RefPtr;

class AnimateTest : public rendertest::CacheReset {
 protected:
  void SetUp() override {
    rendertest::CacheReset::SetUp();
    texture = eng::TextureCache::getInstance()->addImage(eng::Image(32, 8, rendertest::kWhite), "strip");
    // Frames sit side by side at x 0, 8, 16 and 24. The strip can be plain white because the tests
    // ask which frame is displayed and do not look at pixels.
    for (int i = 0; i < 4; ++i) frames.push_back(eng::SpriteFrame::create(texture, eng::Rect(i * 8.f, 0, 8, 8)));
    scene = eng::Scene::create();
    harness.runScene(scene);
    sprite = eng::Sprite::createWithSpriteFrame(frames[0]);
    scene->addChild(sprite);
  }
  // Which of `frames` the sprite shows, -1 for another.
  int shown() const {
    for (size_t i = 0; i < frames.size(); ++i)
      if (sprite->isFrameDisplayed(frames[i])) return static_cast<int>(i);
    return -1;
  }

  harness::Harness harness;
  eng::Texture* texture = nullptr;
  std::vector<RefPtr<eng::SpriteFrame>> frames;
  RefPtr<eng::Scene> scene;
  RefPtr<eng::Sprite> sprite;
};

TEST_F(AnimateTest, FramesFollowTheirDelayUnits) {
  RefPtr<eng::Animation> animation = eng::Animation::create();
  animation->addSpriteFrame(frames[1], 1.f);
  animation->addSpriteFrame(frames[2], 2.f);
  animation->addSpriteFrame(frames[3], 1.f);
  animation->setDelayPerUnit(0.1f);
  sprite->runAction(eng::Animate::create(animation));
  harness.step(0.f);  // the frame that starts it
  // (time, frame): frame 2 holds for two units, 0.1 to 0.3 s.
  const std::pair<float, int> expected[] = {{0.05f, 1}, {0.15f, 2}, {0.25f, 2}, {0.35f, 3}, {0.4f, 3}};
  float now = 0.f;
  for (auto [time, frame] : expected) {
    // step takes a duration, not a point in time, so the difference from the last check is passed.
    harness.step(time - now);
    now = time;
    EXPECT_EQ(shown(), frame) << "at " << time << " s";
  }
  // The units add up to 1 + 2 + 1 = 4, or 0.4 s, so the action has ended and been removed while
  // frame 3 stays on show.
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, LoopsStartOverAndEndOnTheLastFrame) {
  // Three passes of two 0.1 s frames last 0.6 s in total.
  RefPtr<eng::Animation> animation =
      eng::Animation::createWithSpriteFrames({frames[1], frames[2]}, 0.1f, /*loops=*/3);
  sprite->runAction(eng::Animate::create(animation));
  harness.step(0.f);
  harness.step(0.25f);  // third unit: the second pass's first frame
  EXPECT_EQ(shown(), 1);
  harness.step(0.35f);  // past 0.6 s: done
  EXPECT_EQ(shown(), 2);
}

TEST_F(AnimateTest, RestoreOriginalFrameGivesTheFirstPictureBackWhenStopped) {
  RefPtr<eng::Animation> animation = eng::Animation::createWithSpriteFrames({frames[1], frames[2]}, 0.1f);
  animation->setRestoreOriginalFrame(true);
  eng::Action* action = sprite->runAction(eng::Animate::create(animation));
  harness.step(0.f);
  harness.step(0.15f);
  EXPECT_EQ(shown(), 2);
  // Stopped at 0.15 s of 0.2 s, so the restore cannot come from the animation reaching its end.
  sprite->stopAction(action);
  EXPECT_EQ(shown(), 0);
}

TEST_F(AnimateTest, NodeThatIsNotASpriteIsLoggedAndLeftAlone) {
  RefPtr<eng::Node> plain = eng::Node::create();
  plain->setName("holder");
  scene->addChild(plain);
  plain->runAction(eng::Animate::create(eng::Animation::createWithSpriteFrames({frames[1]}, 0.1f)));
  harness.step(0.f);
  harness.step(0.2f);
  EXPECT_TRUE(harness.logs().contains("node holder is not a sprite"));
}

}  // namespace
