#pragma once
// UTF-8 to code points, for the set of characters a font must hold.

#include <set>
#include <string>

namespace assetc {

// Throws BuildError naming the file on a malformed sequence.
std::set<char32_t> codePointsOf(const std::string& text, const std::string& nameForErrors);

}  // namespace assetc
