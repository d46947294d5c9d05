/*
 * Hands each given option to the platform object that keeps it and leaves the asset root, writable
 * path and language alone when they are not given.
 */
#include "engine/platform/PlatformOptions.h"

#include "engine/platform/DeploymentSettings.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/NativeBridge.h"

namespace eng {

void applyPlatformOptions(const PlatformOptions& options) {
  FileUtils* files = FileUtils::getInstance();
  if (options.assetRoot) files->setAssetRoot(*options.assetRoot);
  if (options.writablePath) files->setWritablePath(*options.writablePath);
  DeploymentSettings::useFile(options.deploymentFile.value_or(DeploymentSettings::defaultFilePath()));
  if (options.language) Device::setLanguageOverride(*options.language);
  // Passed on even when empty, which removes an earlier override.
  NativeBridge::getInstance()->setNetworkOverride(options.online);
}

}  // namespace eng
