#pragma once
// Particle and physics-shape plists are written by hand as XML property
// lists; the build checks they parse and hold what their reader needs.

#include <string>
#include <vector>

namespace assetc {

// Throws BuildError naming the file when it is not a plist whose root is a
// dictionary, or when one of requiredKeys is missing from that dictionary.
void checkPlistText(const std::string& text, const std::string& nameForErrors,
                    const std::vector<std::string>& requiredKeys);

}  // namespace assetc
