// Feeds arbitrary bytes to the deployment-settings reader: it must refuse
// or accept without crashing, and every refusal must say why.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/DeploymentSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto settings = eng::DeploymentSettings::parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!settings && error.empty()) std::abort();
  if (settings && settings->textureKey && !settings->textureKeyParts()) std::abort();
  return 0;
}
