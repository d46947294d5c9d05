#pragma once
// The platform's command-line settings, applied in one place and in the
// order they depend on each other (the asset root first, because the
// default deployment file lies in it). The executable parses its own
// arguments and fills this in:
//   --assets DIR        assetRoot
//   --data DIR          writablePath
//   --deployment FILE   deploymentFile
//   --lang CODE         language
//   --online/--offline  online = true/false

#include <optional>
#include <string>

namespace eng {

struct PlatformOptions {
  std::optional<std::string> assetRoot = std::nullopt;
  std::optional<std::string> writablePath = std::nullopt;
  std::optional<std::string> deploymentFile = std::nullopt;
  std::optional<std::string> language = std::nullopt;
  std::optional<bool> online = std::nullopt;
};

// Sets up FileUtils, the deployment settings (the given file, else
// "deployment.json" in the asset root), the language override and the
// network override.
void applyPlatformOptions(const PlatformOptions& options);

}  // namespace eng
