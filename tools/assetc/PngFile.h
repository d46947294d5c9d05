#pragma once
// PNG reading and writing. Written files carry no time or text chunks, so the
// same picture always gives the same bytes.

#include <string>
#include <vector>

#include "assetc/Image.h"

namespace assetc {

std::vector<unsigned char> encodePng(const Image& image);
void writePng(const Image& image, const std::string& path);
Image readPng(const std::string& path);
Image decodePng(const std::vector<unsigned char>& bytes, const std::string& nameForErrors);

}  // namespace assetc
