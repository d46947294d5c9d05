/*
 * Works out content folders from the running program's own path and picks the first that has an
 * entry. Errors from the file system calls are not thrown: they drop a candidate or make a folder
 * count as empty.
 */
#include "AssetRoot.h"

#include <filesystem>
#include <system_error>

namespace eng {

namespace {

std::string withSlash(const std::filesystem::path& path) {
  // Resolves the dots by text alone: /opt/bin/../share becomes /opt/share/.
  std::string text = path.lexically_normal().string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

}  // namespace

std::vector<std::string> assetRootCandidates() {
  std::vector<std::string> candidates;
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path dir = exe.parent_path();
    candidates.push_back(withSlash(dir / "assets"));
    candidates.push_back(withSlash(dir / ".." / "share" / "tinygarage" / "assets"));
  }
#ifdef TG_BUILD_ASSET_ROOT
  candidates.push_back(withSlash(TG_BUILD_ASSET_ROOT));
#endif
  return candidates;
}

std::string findAssetRoot() {
  for (const std::string& candidate : assetRootCandidates()) {
    if (hasContent(candidate)) return candidate;
  }
  return {};
}

bool hasContent(const std::string& directory) {
  std::error_code ec;
  if (!std::filesystem::is_directory(directory, ec)) return false;
  // A folder that cannot be opened gives the end iterator, so it counts as empty.
  return std::filesystem::directory_iterator(directory, ec) != std::filesystem::directory_iterator();
}

}  // namespace eng
