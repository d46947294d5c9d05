/*
 * Both public functions go through readSettings, which parses the deployment file and insists on a
 * texture key, so a file failing either check yields neither a key nor a copy.
 */
#include "assetc/TextureKeyFile.h"

#include "assetc/BuildError.h"
#include "assetc/OutputFile.h"
#include "engine/platform/DeploymentSettings.h"

namespace assetc {

namespace {

eng::DeploymentSettings readSettings(const std::string& path) {
  std::string error;
  auto settings = eng::DeploymentSettings::parse(readTextFile(path), &error);
  if (!settings) throw BuildError(path, "not valid deployment settings: " + error);
  if (!settings->textureKey) throw BuildError(path, "holds no \"textureKey\" for the encrypted atlas");
  return *settings;
}

}  // namespace

eng::TextureKey readTextureKey(const std::string& deploymentPath) {
  eng::TextureKey key;
  key.bytes = *readSettings(deploymentPath).textureKey;
  return key;
}

void copyDeploymentSettings(const std::string& sourcePath, const std::string& outputPath) {
  // Called only for its throws; it must come before the write.
  readSettings(sourcePath);
  // The original bytes are copied rather than the parsed settings, so layout and extra fields
  // survive.
  writeFileBytes(outputPath, readFileBytes(sourcePath));
}

}  // namespace assetc
