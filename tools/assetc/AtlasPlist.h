#pragma once
// The frame list of an atlas as the engine's sprite-frame cache reads it.

#include <string>

#include "assetc/AtlasPacker.h"

namespace assetc {

std::string atlasPlistText(const Atlas& atlas, const std::string& textureFileName);

}  // namespace assetc
