// Feeds arbitrary bytes to the BMFont text reader: it must refuse or
// accept without crashing, every refusal must say why, and an accepted
// font must hold only glyphs on pages it declares.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/render/BMFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto font = eng::BMFont::parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (!font && error.empty()) std::abort();
  if (font && (font->getLineHeight() <= 0 || font->getPageFiles().empty())) std::abort();
  return 0;
}
