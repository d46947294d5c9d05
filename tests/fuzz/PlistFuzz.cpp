// Feeds arbitrary bytes to the plist reader. Whatever it accepts must also
// survive the writer: the written document has to read back.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/Plist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<eng::Value> value = eng::parsePlist(input, &error);
  if (!value) {
    if (error.empty()) std::abort();  // every refusal says why
    return 0;
  }
  if (!eng::parsePlist(eng::writePlist(*value)).has_value()) std::abort();
  return 0;
}
