#pragma once
// Lexical checks for file names that come from content or the network.

#include <string>
#include <string_view>

namespace eng {

// Why `name` may not be used as a relative name below a trusted directory,
// or empty when it may: absolute, empty, holding a NUL byte or a ".."
// component.
std::string relativeNameProblem(std::string_view name);

// The absolute `path` with "." and ".." components and repeated slashes
// folded away, without touching the file system.
std::string normalizeAbsolutePath(const std::string& path);

// Whether the absolute path lies inside `directory` (or is it). Both are
// compared after normalizeAbsolutePath.
bool isPathInside(const std::string& path, const std::string& directory);

// `directory` with exactly one trailing "/".
std::string withTrailingSlash(std::string directory);

}  // namespace eng
