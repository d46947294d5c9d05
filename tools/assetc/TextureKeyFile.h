#pragma once
// The key of the encrypted atlas comes from the deployment settings file,
// never from the sources, so that a deployment can change it in one place.

#include <string>

#include "engine/render/EncryptedTexture.h"

namespace assetc {

// Throws BuildError naming the file when it is not valid deployment
// settings or holds no texture key.
eng::TextureKey readTextureKey(const std::string& deploymentPath);

// Checks the deployment settings and writes them where the game reads them.
void copyDeploymentSettings(const std::string& sourcePath, const std::string& outputPath);

}  // namespace assetc
