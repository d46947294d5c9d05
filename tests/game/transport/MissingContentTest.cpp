// A passenger game whose scene document lacks its nodes, or is not there:
// one line per missing node, no crash, and the home button still answers.

#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "game/games/transport/AriPlane.h"
#include "game/games/transport/Bus.h"
#include "game/transport/TransportFixture.h"

namespace {

class MissingContentTest : public TransportFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  // A document of the game's name, found before the packaged one, with
  // nothing but its root (or not a document at all).
  void shadowSceneWith(const std::string& text) {
    const std::filesystem::path dir = dataDir() / "content";
    std::filesystem::create_directories(dir / "res/GameSmallScene");
    std::ofstream(dir / "res/GameSmallScene" / (std::string(GetParam()) + ".csb")) << text;
    eng::FileUtils::getInstance()->addSearchPath(dir.string());
  }
  void playForAWhile() {
    if (std::string(GetParam()) == "Bus")
      open<Bus>();
    else
      open<AriPlane>()->activeFlappyAP();
    game().advance(45.f);
  }
};

TEST_P(MissingContentTest, AnEmptyDocumentIsLoggedAndTheGameGoesOn) {
  shadowSceneWith(R"({"format": "tinygarage-scene", "version": 1, "root": {"type": "node", "name": "Root_Node"}})");
  playForAWhile();
  EXPECT_TRUE(game().logs().contains("the scene has no node"));
  EXPECT_TRUE(game().tapNode("buttonHome"));
  EXPECT_TRUE(game().finishTransition());
}

TEST_P(MissingContentTest, ABrokenDocumentIsLoggedAndTheGameGoesOn) {
  shadowSceneWith("not a scene");
  playForAWhile();
  EXPECT_TRUE(game().logs().contains("cannot build res/GameSmallScene/"));
  EXPECT_TRUE(game().tapNode("buttonHome"));
  EXPECT_TRUE(game().finishTransition());
}

INSTANTIATE_TEST_SUITE_P(PassengerGames, MissingContentTest, ::testing::Values("Bus", "AirPlane"));

}  // namespace
