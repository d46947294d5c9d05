// The built puzzle content, read the way the puzzle scene reads it: every
// vehicle's document with its pieces, outlines and tray, the two
// backgrounds and the rabbits.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "assetc/OutputFile.h"
#include "assetc/PuzzleLayout.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/skeleton/SkeletonJson.h"

namespace assetc {
namespace {

namespace fs = std::filesystem;
const fs::path kRoot = TG_ASSET_ROOT;

// Points the engine at the built assets for one test and afterwards drops the cached textures and
// the root, both of which are shared by the whole process.
class AssetRootDocuments : public testing::Test {
 protected:
  void SetUp() override { eng::FileUtils::getInstance()->setAssetRoot(kRoot.string()); }
  void TearDown() override {
    eng::TextureCache::getInstance()->reset();
    eng::FileUtils::getInstance()->reset();
  }
};

// Adds a vehicle name to the fixture, so each test below runs once for every vehicle in the list.
class PuzzleContentTest : public AssetRootDocuments, public testing::WithParamInterface<std::string> {};

TEST_P(PuzzleContentTest, DocumentHoldsEveryPieceOutlineAndTrayNodeTheGameLooksUp) {
  const std::string vehicle = GetParam();
  const int count = puzzlePieceCount(vehicle);
  const eng::RefPtr<eng::Node> root = eng::SceneDocument::load("res/CSB_Puzzle/" + vehicle + ".csb");
  ASSERT_TRUE(root);
  // Pieces that look alike share a name: each name has as many outlines as pieces.
  std::multiset<std::string> pieceNames;
  // Multisets keep repeats: two pieces of one name need two outlines of that name, which plain
  // sets would not notice.
  std::multiset<std::string> outlineNames;
  for (int i = 0; i < count; ++i) {
    // Asks for the node as a Sprite, with pieces tagged from 1 and outlines from 111 as the
    // builder numbers them.
    auto* piece = root->getChildByTag<eng::Sprite>(1 + i);
    auto* outline = root->getChildByTag<eng::Sprite>(111 + i);
    ASSERT_TRUE(piece) << vehicle << " piece " << 1 + i;
    ASSERT_TRUE(outline) << vehicle << " outline " << 111 + i;
    pieceNames.insert(piece->getName());
    outlineNames.insert(outline->getName());
    // The shorter side counts: a long piece only 70 units high would still fail.
    EXPECT_GE(std::min(piece->getContentSize().width, piece->getContentSize().height), 80.f) << piece->getName();
  }
  EXPECT_EQ(pieceNames, outlineNames) << vehicle << ": every piece has an outline of its name";
  // The first tag after the last piece must be free; for a vehicle of 9 pieces that is tag 10.
  EXPECT_EQ(root->getChildByTag(1 + count), nullptr) << vehicle << " has more pieces than the game places";
  const eng::Node* back = root->getChildByName("BG_CHOOSE");
  ASSERT_TRUE(back);
  for (int tag = 76; tag <= 79; ++tag) EXPECT_TRUE(back->getChildByTag<eng::Sprite>(tag)) << vehicle << " " << tag;
  for (const char* name : {"CHOOSE_TABLE", "Vehicle_Shadow", "SpritePar"}) {
    EXPECT_TRUE(root->getChildByName(name)) << vehicle << " " << name;
  }
}

// Once its group is raised into the tray and the game has moved it down, a
// piece lies clear of the band where wrists rest on the shortest screens
// (its bottom 40 units; that screen shows the root's y from 67), and held
// there (grown to full size) it must not reach its own outline, or a tap
// would place it.
TEST_P(PuzzleContentTest, NoPieceReachesItsOutlineFromTheTray) {
  const std::string vehicle = GetParam();
  const std::vector<int> groups = puzzleGroupSizes(vehicle, puzzlePieceCount(vehicle));
  const eng::RefPtr<eng::Node> root = eng::SceneDocument::load("res/CSB_Puzzle/" + vehicle + ".csb");
  ASSERT_TRUE(root);
  const float held = vehicle == "MiniCrane" ? 1.1f : 1.f;
  const int count = puzzlePieceCount(vehicle);
  // Runs on across the groups, because tags do not restart: with groups of 3, 3 and 2 the last
  // group begins at index 6, which is tag 7.
  int index = 0;
  for (size_t group = 0; group < groups.size(); ++group) {
    for (int k = 0; k < groups[group]; ++k, ++index) {
      eng::Node* piece = root->getChildByTag(1 + index);
      ASSERT_TRUE(piece);
      eng::Node* outline = nullptr;
      for (int i = 0; i < count && !outline; ++i) {
        eng::Node* candidate = root->getChildByTag(111 + i);
        // Pieces are matched to outlines by name, not by tag. Where several outlines share the
        // name, the first one found is used.
        if (candidate && candidate->getName() == piece->getName()) outline = candidate;
      }
      ASSERT_TRUE(outline) << piece->getName();
      // Each later group waits 618 units lower in the document, so it is raised by that much per
      // group, and all pieces then move down 20. The third group thus rises by 2 x 618 - 20 =
      // 1216.
      piece->setPosition(piece->getPosition() + eng::Vec2(0, 618.f * static_cast<float>(group) - 20.f));
      EXPECT_GE(piece->getBoundingBox().getMinY(), 67.f + 40.f) << vehicle << " " << piece->getName();
      // The scale is changed only after the height check, which is about the piece resting at its
      // tray size. From here on the bounding box is that of the held piece.
      piece->setScale(held);
      EXPECT_FALSE(piece->getBoundingBox().intersectsRect(outline->getBoundingBox())) << vehicle << " " << piece->getName();
    }
  }
}

// The names serve both as file names under res/CSB_Puzzle and as keys for the piece counts. The
// runs are numbered, not named, which is why the failure messages above print the vehicle.
INSTANTIATE_TEST_SUITE_P(Vehicles, PuzzleContentTest,
                         testing::Values("AirPlane", "Ambulance", "Bus", "Car", "FireTruck", "Loader", "Motocycle",
                                         "Police", "Ship", "Truck", "Train", "DumpTruck", "RoadRoller", "MiniCrane",
                                         "Submarine", "AugerExcavator", "ConcreteMixerTruck"));

// Uses the plain fixture, as these two documents do not depend on a vehicle.
TEST_F(AssetRootDocuments, BothPuzzleBackgroundsHoldTheirNamedNodes) {
  for (const char* document : {"LayerPlus/LightLayer.csb", "LayerPlus/LightLayer1.csb"}) {
    const eng::RefPtr<eng::Node> root = eng::SceneDocument::load(document);
    ASSERT_TRUE(root) << document;
    for (const char* name : {"bg1_11", "bg2_12", "Sprite_10"}) EXPECT_TRUE(root->getChildByName(name)) << document << " " << name;
    const eng::Node* marker = root->getChildByName("BitmapFontLabel_1");
    ASSERT_TRUE(marker) << document;
    // The label has to exist so that it can be looked up by name, but must not show on the screen.
    EXPECT_FALSE(marker->isVisible()) << document;
  }
}

TEST(PuzzleRabbitsTest, SkeletonsHoldTheSkinsAndAnimationsThePuzzlePlays) {
  // Reads the skeleton and its atlas as text straight from kRoot, so this test needs neither the
  // fixture nor an asset root set in the engine. Both files share one base path and differ only in
  // their extension.
  auto load = [](const std::string& base) {
    return eng::SkeletonJson::parse(readTextFile((kRoot / (base + ".json")).string()),
                                    eng::SkeletonAtlas::parse(readTextFile((kRoot / (base + ".atlas")).string()), base),
                                    1.0f, base);
  };
  const eng::SkeletonDataPtr small = load("res/Spine/RabitPuzzel/rabbit_small_json");
  for (const char* skin : {"rabbit_o", "rabbit_b"}) EXPECT_NE(small->findSkin(skin), nullptr) << skin;
  for (const char* animation : {"walk", "idle", "bend", "yeah"}) EXPECT_NE(small->findAnimation(animation), nullptr) << animation;
  // The big rabbit is held to less than the small one: one skin and one animation.
  const eng::SkeletonDataPtr big = load("res/Spine/RabitPuzzel/rabbit_json");
  EXPECT_NE(big->findSkin("rabbit_b"), nullptr);
  EXPECT_NE(big->findAnimation("yeah"), nullptr);
}

}  // namespace
}  // namespace assetc
