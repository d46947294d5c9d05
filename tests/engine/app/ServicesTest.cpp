// resetServices puts back every process-wide object of the engine: each
// row dirties one, checks that it is dirty, resets and checks it is clean.
#include "engine/app/Services.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "../platform/TempDirectory.h"
#include "engine/app/LaunchOptions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/NativeBridge.h"
#include "engine/render/BMFont.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "harness/ResetCase.h"

namespace eng {
namespace {

// The rows hand this string to setAssetRoot as it stands, trailing slash included. TG_SOURCE_DIR
// comes from the build, so the fixtures are found whatever the working directory is.
const std::string kFixtures = std::string(TG_SOURCE_DIR) + "/tests/fixtures/";

// State the rows share: a temporary folder and what they hold on to.
struct World {
  test::TempDirectory dir;
  RefPtr<Scene> scene;
  RefPtr<BMFont> oldFont;
  // Stays invalid until the "sounds" row has played something; its check then asks after this id.
  int soundId = AudioEngine::kInvalidAudioId;
};

// The rows are lambdas without captures, so this pointer is their way to the running test's World.
// It is null outside a test: building the table is fine then, but running the rows that use it is
// not.
World* world = nullptr;

// Builds a new table on each call: for the number of rows, for a test's name and in the test body.
// A test knows its row by index alone, so the order must come out the same each time.
std::vector<harness::ResetCase> serviceCases() {
  return {
      {"director",
       [] {
         // World keeps its own reference, so the scene outlives the director's hold on it.
         world->scene = Scene::create();
         Director::getInstance()->runWithScene(world->scene);
         Director::getInstance()->mainLoop(0.02f);
         Director::getInstance()->setAnimationInterval(0.5);
       },
       [] {
         Director* director = Director::getInstance();
         // Asks only that the interval has left 0.5, so the default is not repeated here.
         return director->getRunningScene() == nullptr && director->getAnimationInterval() != 0.5;
       }},
      {"sounds",
       [] {
         FileUtils::getInstance()->setAssetRoot(world->dir.path());
         // The recording backend takes plain text for a sound; the file only has to exist under
         // the asset root.
         world->dir.write("loop.mp3", "not really sound");
         AudioEngine::getInstance()->setBackend(std::make_unique<RecordingAudioBackend>());
         world->soundId = AudioEngine::getInstance()->play2d("loop.mp3", true);
       },
       [] { return !AudioEngine::getInstance()->isPlaying(world->soundId); }},
      {"texture cache",
       [] { TextureCache::getInstance()->addImage(Image(4, 4, {255, 0, 0, 255}), "red"); },
       [] { return TextureCache::getInstance()->getTextureCount() == 0; }},
      {"sprite-frame cache",
       [] {
         // A frame needs a texture, so this row fills the texture cache too; its check looks at
         // the frame cache alone.
         Texture* texture = TextureCache::getInstance()->addImage(Image(4, 4), "blank");
         RefPtr<SpriteFrame> frame = SpriteFrame::create(texture);
         SpriteFrameCache::getInstance()->addSpriteFrame(frame, "blank.png");
       },
       [] { return SpriteFrameCache::getInstance()->findSpriteFrame("blank.png") == nullptr; }},
      {"font cache",
       [] {
         FileUtils::getInstance()->setAssetRoot(kFixtures);
         world->oldFont = BMFont::load("ui/digits.fnt");
       },
       [] {
         // Kept alive above, so a fresh load can only give the same
         // object if the cache still holds it.
         FileUtils::getInstance()->setAssetRoot(kFixtures);
         BMFont* font = BMFont::load("ui/digits.fnt");
         // A null font means the fixture did not load. That fails the check instead of passing as
         // "another object".
         return font && font != world->oldFont.get();
       }},
      {"physics shapes",
       [] {
         FileUtils::getInstance()->setAssetRoot(kFixtures);
         PhysicsShapeCache::getInstance()->addShapesWithFile("physics/shapes.plist");
         PhysicsShapeCache::getInstance()->setContentScaleFactor(2.f);
       },
       [] {
         PhysicsShapeCache* shapes = PhysicsShapeCache::getInstance();
         return shapes->getBodyNames().empty() && shapes->getContentScaleFactor() == 1.f;
       }},
      {"settings store",
       [] {
         FileUtils::getInstance()->setWritablePath(world->dir.path() + "a");
         KeyValueStore::getInstance()->setInt("dirty", 7);
       },
       [] {
         // The store opens again under the writable path of now.
         FileUtils::getInstance()->setWritablePath(world->dir.path() + "b");
         // The 7 was stored under "a" and nothing was written under "b". Before the reset the
         // store must still answer 7 although the path has changed; after it, the key is missing
         // and the fallback 0 comes back.
         return KeyValueStore::getInstance()->getInt("dirty", 0) == 0;
       }},
      {"files and search paths",
       [] {
         FileUtils::getInstance()->setAssetRoot(world->dir.path());
         FileUtils::getInstance()->addSearchPath(world->dir.path() + "extra");
       },
       [] {
         FileUtils* files = FileUtils::getInstance();
         return files->getSearchPaths().empty() && files->getAssetRoot() != world->dir.path();
       }},
      {"deployment settings",
       [] {
         DeploymentSettings settings;
         settings.packageId = "dirty.package";
         DeploymentSettings::setCurrent(settings);
       },
       [] { return DeploymentSettings::current()->packageId == DeploymentSettings().packageId; }},
      {"native bridge", [] { NativeBridge::getInstance()->setAnalyticsDispatchInterval(30); },
       [] { return NativeBridge::getInstance()->getAnalyticsDispatchInterval() == 0; }},
      {"random generator and seed clock",
       [] {
         // Dirties the clock through the pin and the generator through the seed; the draw then
         // moves the state on from the one that seed 42 gives.
         pinRandomSeedClock(42);
         seedRandomFromClock();
         randomGenerator().drand48();
       },
       [] {
         const long now = static_cast<long>(std::time(nullptr));
         const long clock = randomSeedClock();
         // A clean generator has the state of seed 0. The clock gets a second of slack each way,
         // because the time may tick between the two reads; one still pinned to 42 would lie far
         // outside.
         return randomGenerator().state() == Random48(0).state() && clock >= now - 1 && clock <= now + 1;
       }},
      {"launch options",
       [] {
         LaunchOptions options;
         options.vehicle = "Bus";
         options.autoplay = true;
         setLaunchOptions(options);
       },
       [] { return launchOptions().vehicle.empty() && !launchOptions().autoplay; }},
  };
}

class ServicesTest : public ::testing::TestWithParam<size_t> {
 protected:
  void SetUp() override {
    // Clears what earlier tests of the process left behind, so a row starts from clean services.
    resetServices();
    world = &_world;
  }
  void TearDown() override {
    // Runs while _world still exists: its folder and references go only with the fixture, after
    // the services have let go of them.
    resetServices();
    world = nullptr;
  }

 private:
  World _world;
};

TEST_P(ServicesTest, ResetPutsTheServiceBack) {
  // The reset is passed as a function because it has to run between the two checks of the row.
  harness::expectResetCleans(serviceCases()[GetParam()], [] { resetServices(); });
}

// Counts the rows, so a new row becomes a test without a change here.
INSTANTIATE_TEST_SUITE_P(EveryService, ServicesTest, ::testing::Range<size_t>(0, serviceCases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           // Row names contain spaces and a hyphen, which GoogleTest does not
                           // accept in test names.
                           return harness::testNameOf(serviceCases()[info.param].name);
                         });

}  // namespace
}  // namespace eng
