#pragma once
// JPEG writing, for pictures the game asks for by a ".jpg" name (opaque
// backgrounds). Transparent pixels are laid over white first; the same
// picture always gives the same bytes.

#include <string>
#include <vector>

#include "assetc/Image.h"

namespace assetc {

std::vector<unsigned char> encodeJpeg(const Image& image, int quality = 90);
void writeJpeg(const Image& image, const std::string& path, int quality = 90);

}  // namespace assetc
