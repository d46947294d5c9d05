#pragma once
// Where the executable finds its content when no --assets is given, in
// this order:
//   <dir of the executable>/assets                 a copy beside the program
//   <dir of the executable>/../share/tinygarage/assets   an installed layout
//   the asset root of the build tree the program was built in
// The first that holds anything wins.

#include <string>
#include <vector>

namespace eng {

// The places above, absolute, each with a trailing slash.
std::vector<std::string> assetRootCandidates();
// The first candidate that holds anything; empty when none does.
std::string findAssetRoot();
// True when `directory` is a folder with at least one entry.
bool hasContent(const std::string& directory);

}  // namespace eng
