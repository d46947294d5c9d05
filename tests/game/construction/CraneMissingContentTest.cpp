// A crane level whose scene document lacks its nodes, or is not a document:
// one line naming what is missing, no scene (so the caller stays where it
// is and its home button answers), no crash.

#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "game/audio/AudioManager.h"
#include "game/construction/CraneFixture.h"
#include "game/games/construction/MiniCrane.h"
#include "game/games/construction/MiniCrane2.h"

namespace {

struct BrokenCase {
  const char* text;
  const char* logged;
};

class CraneMissingContentTest : public CraneFixture, public ::testing::WithParamInterface<BrokenCase> {
 protected:
  // Every crane level's document, found before the packaged ones.
  void shadowLevels(const std::string& text) {
    const std::filesystem::path dir = dataDir() / "content" / "res/GameSmallScene";
    std::filesystem::create_directories(dir);
    for (const char* level : {"MiniCrane", "MiniCrane1", "MiniCrane2", "MiniCrane3", "MiniCrane4"})
      std::ofstream(dir / (std::string(level) + ".csb")) << text;
    eng::FileUtils::getInstance()->addSearchPath((dataDir() / "content").string());
  }
};

TEST_P(CraneMissingContentTest, EachLevelSaysWhatIsMissingAndBuildsNoScene) {
  shadowLevels(GetParam().text);
  for (int mode = 0; mode < 3; ++mode) {
    AudioManager::iMiniCraneMode = mode;
    EXPECT_EQ(MiniCrane::createScene(), nullptr) << "mode " << mode;
  }
  for (long seed = 1; seed <= 4; ++seed) {
    eng::pinRandomSeedClock(seed);
    EXPECT_EQ(MiniCrane2::createScene(), nullptr) << "seed " << seed;
  }
  EXPECT_TRUE(game().logs().contains(GetParam().logged));
}

INSTANTIATE_TEST_SUITE_P(
    Documents, CraneMissingContentTest,
    ::testing::Values(BrokenCase{R"({"format": "tinygarage-scene", "version": 1, "root": {"type": "node", "name": "Root_Node"}})",
                                 "has no node Root_Node/MiniCrane"},
                      BrokenCase{"not a scene", "cannot build res/GameSmallScene/"}));

}  // namespace
