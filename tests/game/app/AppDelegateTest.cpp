/*
 * Launches the application delegate and checks its display set-up, then sends it to the background
 * and back. The director stops and restarts either way, while the sounds are resumed only if
 * AudioManager::bMusic is on. Each test must launch first, since the later calls act on the
 * running director.
 */
#include "game/app/AppDelegate.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Director.h"
#include "game/app/LoadScene.h"
#include "game/audio/AudioManager.h"
#include "game/support/GameFixture.h"

namespace {

using Kind = eng::RecordingAudioBackend::Call::Kind;

class AppDelegateTest : public GameFixture {
 protected:
  // Looks through every kind of recorded call, not just plays, since pausing and resuming name no
  // file.
  bool sawCall(Kind kind) {
    for (const auto& call : audio().calls())
      if (call.kind == kind) return true;
    return false;
  }
  AppDelegate app;
};

TEST_F(AppDelegateTest, LaunchSetsFiftyFramesAndFixedWidthAndRunsTheLoadingScene) {
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  eng::Director* director = eng::Director::getInstance();
  // Fifty frames a second make 1 / 50 = 0.02 s a frame.
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 0.02);
  EXPECT_FLOAT_EQ(director->getVisibleSize().width, 1334.f);
  game().step();
  EXPECT_NE(game().find("loadingScene"), nullptr);
}

TEST_F(AppDelegateTest, BackgroundWithMusicOffResumesNothingOnReturn) {
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  AudioManager::bMusic = false;
  app.applicationDidEnterBackground();
  EXPECT_FALSE(eng::Director::getInstance()->isAnimating());
  EXPECT_TRUE(sawCall(Kind::PauseAll));
  app.applicationWillEnterForeground();
  EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
  EXPECT_FALSE(sawCall(Kind::ResumeAll));
}

TEST_F(AppDelegateTest, BackgroundWithMusicOnResumesEverySound) {
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  app.applicationDidEnterBackground();
  app.applicationWillEnterForeground();
  EXPECT_TRUE(sawCall(Kind::ResumeAll));
}

}  // namespace
