// The submarine game with broken content: without a sea or the quiz card
// there is no scene (the puzzle stays, with a line naming the document);
// a quiz card without its picture buttons cannot ask, so a touched box
// opens by itself and the game still comes to its end.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "game/transport/SubmarineFixture.h"

namespace {

using SubmarineMissingContentTest = SubmarineFixture;

TEST_F(SubmarineMissingContentTest, NoSceneWithoutTheSea) {
  eng::FileUtils::getInstance()->setAssetRoot(dataDir().string());
  for (int mode : {0, 1}) {
    settings().setInt(Submarine::kModeKey, mode);
    EXPECT_EQ(Submarine::createScene(), nullptr) << mode;
    // Nothing was played, so the turn is not taken.
    EXPECT_EQ(settings().getInt(Submarine::kModeKey, -1), mode);
  }
  EXPECT_TRUE(game().logs().contains("Submarine: res/GameSmallScene/Submarine.csb could not be loaded"));
  EXPECT_TRUE(game().logs().contains("Submarine: res/GameSmallScene/Submarine2.csb could not be loaded"));
}

TEST_F(SubmarineMissingContentTest, QuizCardWithoutPicturesLetsEveryBoxOpenByItself) {
  const std::filesystem::path patched = dataDir() / "patched";
  std::filesystem::create_directories(patched / "res");
  std::ofstream(patched / "res" / "NodeQuestion.csb")
      << R"({"format": "tinygarage-scene", "version": 1, "root": {"type": "node", "name": "NodeQuestion",
             "children": [{"type": "node", "name": "tableQuestion"}]}})";
  eng::FileUtils::getInstance()->addSearchPath(patched.string());
  openSubmarine();
  ASSERT_TRUE(sub()->answers().empty());
  for (int i = 0; i < Submarine::kBoxCount; ++i) {
    driveOnto(box(i));
    game().step();
    game().step();
    EXPECT_EQ(box(i)->getTag(), Submarine::kBoxAnswered) << i;
    EXPECT_FALSE(sub()->isQuizOut());
    EXPECT_TRUE(sub()->ui()->isVisible() || i == Submarine::kBoxCount - 1);
  }
  EXPECT_TRUE(game().logs().contains("the box opens by itself"));
  game().advance(2.2f);
  EXPECT_TRUE(endLayerShown());
}

}  // namespace
