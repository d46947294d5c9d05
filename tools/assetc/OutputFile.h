#pragma once
// Reading sources and writing outputs. Outputs are written to a temporary
// name and renamed, so an interrupted build never leaves half a file that a
// later incremental build would take as done.

#include <string>
#include <vector>

namespace assetc {

std::string readTextFile(const std::string& path);
std::vector<unsigned char> readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::vector<unsigned char>& bytes);
void writeTextFile(const std::string& path, const std::string& text);
// Creates the parent folders of path.
void makeParentFolders(const std::string& path);

}  // namespace assetc
