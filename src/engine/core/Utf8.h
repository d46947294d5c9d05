#pragma once
// UTF-8 text as code points, for laying out letters.

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

// Each malformed byte becomes U+FFFD, so text from files never stops the
// decoder.
std::vector<uint32_t> decodeUtf8(std::string_view text);

}  // namespace eng
