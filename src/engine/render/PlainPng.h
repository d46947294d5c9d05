#pragma once
// The quick reader of the plain PNG pictures our asset build writes: 8-bit
// RGB or RGBA, not interlaced, no colour-space chunks. It checks every
// chunk's CRC and the zlib checksum, inflates the whole image data at once
// (libdeflate, several times faster than zlib's streaming inflate) into
// the picture's own buffer and undoes the row filters there, so an RGBA
// picture is written once and never converted or cleared first.
//
// Anything else, damaged or merely unusual, it declines (nullopt) and the
// general reader (libpng, Image::decode) decides, with its own messages,
// so which pictures decode and how failures read stays libpng's.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/render/Image.h"

namespace eng {

std::optional<Image> decodePlainPng(const uint8_t* bytes, size_t size, uint64_t maxPixels);

}  // namespace eng
