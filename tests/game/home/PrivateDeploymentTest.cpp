// Where nothing may leave the device, every button that would leave the
// game is hidden, not dead: the share button stays hidden when the column
// opens, the info page shows no links, and no more-games strip is made.

#include <gtest/gtest.h>

#include "engine/platform/DeploymentSettings.h"
#include "game/language/LanguageChoose.h"
#include "game/support/HomeScreen.h"

namespace {

class PrivateDeploymentTest : public HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    _usual = *eng::DeploymentSettings::current();
    eng::DeploymentSettings settings = _usual;
    settings.nothingLeavesTheDevice = true;
    eng::DeploymentSettings::setCurrent(settings);
  }
  void TearDown() override {
    eng::DeploymentSettings::setCurrent(_usual);
    HomeScreenTest::TearDown();
  }
  eng::DeploymentSettings _usual;
};

TEST_F(PrivateDeploymentTest, ShareStaysHiddenWhenTheColumnOpens) {
  ASSERT_NE(openHome(), nullptr);
  tap("Bottom_Node/bottom/setting");
  game().advance(1.0f);
  ASSERT_NE(node("Root_Node/music"), nullptr);
  EXPECT_TRUE(node("Root_Node/music")->isVisible());
  eng::Node* share = node("Root_Node/share");
  ASSERT_NE(share, nullptr);
  EXPECT_FALSE(share->isVisible());
  tap(share);
  game().advance(0.5f);
  EXPECT_TRUE(opened().empty());
}

TEST_F(PrivateDeploymentTest, InfoPageShowsNoLinks) {
  ASSERT_NE(openHome(), nullptr);
  LanguageChoose* info = openPopup("info");
  ASSERT_NE(info, nullptr);
  for (int tag : {LanguageChoose::kCompanyTag, LanguageChoose::kFanpageTag, LanguageChoose::kIosTag,
                  LanguageChoose::kAndroidTag}) {
    eng::Node* row = info->getInfoRow(tag);
    ASSERT_NE(row, nullptr) << tag;
    EXPECT_FALSE(row->isVisible()) << tag;
  }
}

}  // namespace
