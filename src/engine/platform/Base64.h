#pragma once
// Standard base64 (RFC 4648 alphabet, '=' padding), as plists store <data>.

#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Whitespace anywhere is skipped (plist writers wrap lines). Any other
// character outside the alphabet, or padding in the wrong place, gives nullopt.
std::optional<std::string> decodeBase64(std::string_view text);
std::string encodeBase64(std::string_view bytes);

}  // namespace eng
