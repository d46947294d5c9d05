// The director's fade drawn headless: the old scene fades to the colour
// over the first half, the new one comes out of it over the second.

#include <gtest/gtest.h>

#include "engine/render/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "harness/Harness.h"
#include "RenderTestSupport.h"

namespace {

using eng::Color4B;

// The layer is as large as the 64 x 64 frame, so the scene covers it with one colour and the
// centre pixel speaks for the whole.
eng::RefPtr<eng::Scene> sceneOf(Color4B colour) {
  eng::RefPtr<eng::Scene> scene = eng::Scene::create();
  scene->addChild(eng::LayerColor::create(colour, 64, 64));
  return scene;
}

struct FadeCase {
  const char* name;
  float at;  // seconds into a 1 s fade
  Color4B expected;
};

void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class FadeTransitionPixelTest : public ::testing::TestWithParam<FadeCase> {};

TEST_P(FadeTransitionPixelTest, ShowsTheFadeColourMixedIn) {
  // Made once and never deleted, so the cases share one canvas and nothing is torn down at exit.
  static rendertest::Canvas& canvas = *new rendertest::Canvas(64, 64);
  ASSERT_TRUE(canvas.isOpen());
  harness::HarnessOptions options;
  options.frameWidth = options.frameHeight = 64;
  options.designWidth = options.designHeight = 64.f;
  options.frameTime = 0.05f;
  harness::Harness harness(options);
  eng::Director* director = eng::Director::getInstance();
  eng::SdlRenderer& renderer = canvas.display().getRenderer();
  director->setRenderer(&renderer);

  harness.runScene(sceneOf(rendertest::kRed));
  harness.step();
  director->replaceScene(sceneOf(rendertest::kBlue), 1.f, eng::Color3B::white());
  harness.step(0.f);  // the change starts between frames
  // The last 0.05 s is left to the captured step: for 0.25, advance by 0.20 and then one frame.
  harness.advance(GetParam().at - 0.05f);
  renderer.captureNextFrame();
  harness.step();
  // Detached before the assertion below, which returns from the test on failure and would leave
  // the director drawing to this canvas.
  director->setRenderer(nullptr);
  eng::Image frame = renderer.takeCapturedFrame();
  ASSERT_FALSE(frame.isEmpty());
  EXPECT_PIXEL(frame, 32, 32, GetParam().expected);
}

// Half of the fade lasts 0.5 s, so at 0.25 the white covers half of the red: green and blue rise
// from 0 to 255 / 2, rounded to 128, while red stays 255. At 0.75 the blue scene is half uncovered
// in the same way.
INSTANTIATE_TEST_SUITE_P(
    Cases, FadeTransitionPixelTest,
    ::testing::Values(FadeCase{"QuarterWayOldSceneHalfWhite", 0.25f, {255, 128, 128, 255}},
                      FadeCase{"MidwayAllWhite", 0.5f, {255, 255, 255, 255}},
                      FadeCase{"ThreeQuartersNewSceneHalfWhite", 0.75f, {128, 128, 255, 255}},
                      FadeCase{"DoneNewSceneAlone", 1.1f, {0, 0, 255, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
