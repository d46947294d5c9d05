// Without their scene documents the rescue games are not built: the scene
// comes back empty, with a line naming the document, and the puzzle stays.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/FileUtils.h"
#include "game/games/transport/FireTruck.h"
#include "game/games/transport/Police.h"
#include "game/support/GameFixture.h"

namespace {

using RescueMissingContentTest = GameFixture;

TEST_F(RescueMissingContentTest, NoSceneWithoutTheDocument) {
  eng::FileUtils::getInstance()->setAssetRoot(dataDir().string());
  const struct {
    const char* name;
    eng::RefPtr<eng::Scene> (*createScene)();
  } games[] = {{"FireTruck", &FireTruck::createScene}, {"Police", &Police::createScene}};
  for (const auto& g : games) {
    EXPECT_EQ(g.createScene(), nullptr) << g.name;
    EXPECT_TRUE(game().logs().contains(std::string(g.name) + ": cannot build res/GameSmallScene/" + g.name + ".csb"))
        << g.name;
  }
}

}  // namespace
