#pragma once
// The frame list of an atlas as the engine's sprite-frame cache reads it.

#include <string>

#include "assetc/AtlasPacker.h"

namespace assetc {

// `decodeOnFirstUse` asks the engine to read the texture only when a frame
// of it is first drawn (see AtlasSource.h).
std::string atlasPlistText(const Atlas& atlas, const std::string& textureFileName, bool decodeOnFirstUse = false);

}  // namespace assetc
