#pragma once
// Physics-shape files are written by hand; the build reads each one with the
// game's own reader and refuses it when the reader complains, or when a body
// that a game looks up is missing or has no shape. The bodies looked up are
// listed beside the file, in <name>.manifest.json:
//
//   { "bodies": ["Impediment", "Bridge"] }

#include <string>
#include <vector>

namespace assetc {

std::vector<std::string> readShapeManifest(const std::string& path);

// Throws BuildError naming the file and the body.
void checkShapeText(const std::string& text, const std::string& nameForErrors,
                    const std::vector<std::string>& requiredBodies);

}  // namespace assetc
