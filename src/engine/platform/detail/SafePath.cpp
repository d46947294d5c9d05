/*
 * Judges and reshapes paths purely as text, so nothing has to exist on disk and symbolic links are
 * not resolved. Relative names are refused when a component is "..", whereas absolute paths have
 * such components folded away before isPathInside compares them.
 */
#include "engine/platform/detail/SafePath.h"

#include <filesystem>

namespace eng {

std::string relativeNameProblem(std::string_view name) {
  if (name.empty()) return "empty name";
  if (name.find('\0') != std::string_view::npos) return "name holds a NUL byte";
  if (name.front() == '/') return "absolute path";
  size_t start = 0;
  // Whole components are compared, so "a/../b" is refused while "a..b" passes.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return "\"..\" leaves the directory";
    start = end + 1;
  }
  return {};
}

std::string normalizeAbsolutePath(const std::string& path) {
  std::string normal = std::filesystem::path(path).lexically_normal().string();
  // "/a/b/" and "/a/b" name the same directory.
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

bool isPathInside(const std::string& path, const std::string& directory) {
  if (path.empty() || directory.empty() || path.front() != '/' || directory.front() != '/') return false;
  std::string p = normalizeAbsolutePath(path);
  std::string d = normalizeAbsolutePath(directory);
  // The root needs its own case: it already ends in the slash that the test below looks for after
  // the directory.
  if (d == "/") return true;
  // The slash after the common prefix matters: "/data/ab" starts with "/data/a" but is not inside
  // it.
  return p == d || (p.size() > d.size() && p.compare(0, d.size(), d) == 0 && p[d.size()] == '/');
}

std::string withTrailingSlash(std::string directory) {
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  if (directory.empty() || directory.back() != '/') directory.push_back('/');
  return directory;
}

}  // namespace eng
