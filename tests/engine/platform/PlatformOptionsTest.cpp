/*
 * Applies start-up options and reads the result back through the process-wide objects they
 * configure: deployment settings, file utilities, device and bridge. Because those outlive a test,
 * TearDown puts them back.
 */
#include "engine/platform/PlatformOptions.h"

#include <gtest/gtest.h>

#include "TempDirectory.h"
#include "engine/platform/DeploymentSettings.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/NativeBridge.h"

namespace {

class PlatformOptionsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The fixture's directories are members and are deleted after TearDown, so their paths are
    // dropped while they still exist.
    eng::FileUtils::getInstance()->reset();
    eng::DeploymentSettings::setCurrent({});
    eng::Device::setLanguageOverride("");
    eng::NativeBridge::getInstance()->reset();
  }
  eng::test::TempDirectory assets;
  eng::test::TempDirectory data;
};

TEST_F(PlatformOptionsTest, DeploymentFileDefaultsToTheOneInTheGivenAssetRoot) {
  assets.write("deployment.json", R"({"store": {"packageId": "org.example.assets"}})");
  eng::applyPlatformOptions({.assetRoot = assets.path(), .writablePath = data.path()});
  EXPECT_EQ(eng::DeploymentSettings::current()->packageId, "org.example.assets");
  EXPECT_EQ(eng::FileUtils::getInstance()->getWritablePath(), data.path());
}

TEST_F(PlatformOptionsTest, GivenFilesAndOverridesWin) {
  assets.write("deployment.json", R"({"store": {"packageId": "org.example.assets"}})");
  // The two files carry different package ids, so the id read back tells which file was used; the
  // one in the asset root must lose.
  std::string staging = data.write("staging.json", R"({"store": {"packageId": "org.example.staging"}})");
  eng::applyPlatformOptions(
      {.assetRoot = assets.path(), .deploymentFile = staging, .language = "th", .online = true});
  EXPECT_EQ(eng::DeploymentSettings::current()->packageId, "org.example.staging");
  EXPECT_EQ(eng::Device::getLanguageCode(), "th");
  EXPECT_TRUE(eng::NativeBridge::getInstance()->isNetworkAvailable());
}

}  // namespace
