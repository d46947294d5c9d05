// A bitmap font (text or XML) and a text laid out with it, as the game's
// labels do: the font is the input up to its first zero byte, the text
// (any bytes, read as UTF-8) what follows; the first byte of the text
// picks the alignment and the wrapping width. The font's pages are two
// pictures the target provides ("a.png" and "b.png"). The label is laid
// out and drawn; nothing may crash, and it has no more letters than the
// text has bytes.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/BMFont.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/DrawQueue.h"

namespace {

// A folder of the target's own for the font file, gone when it ends.
struct Scratch {
  std::filesystem::path folder;
  Scratch() {
    folder = std::filesystem::temp_directory_path() / ("bmfont-label-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "fonts");
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

Scratch& scratch() {
  static Scratch s;
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    eng::setStderrLogging(false);
    eng::FileUtils::getInstance()->setAssetRoot(scratch().folder.string());
    for (const char* page : {"fonts/a.png", "fonts/b.png"})
      eng::TextureCache::getInstance()->addImage(eng::Image(256, 256, eng::Color4B{255, 255, 255, 255}), page);
    return true;
  }();
  (void)ready;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t zero = input.find('\0');
  const std::string font = input.substr(0, zero);
  const std::string text = zero == std::string::npos ? std::string() : input.substr(zero + 1);
  std::ofstream(scratch().folder / "fonts" / "f.fnt", std::ios::binary | std::ios::trunc) << font;
  eng::BMFont::removeAllFonts();

  const uint8_t choice = text.empty() ? 0 : static_cast<uint8_t>(text[0]);
  const auto alignment = static_cast<eng::TextHAlignment>(choice % 3);
  const float width = static_cast<float>(choice / 3 % 4) * 120.f;  // 0: no wrapping
  eng::RefPtr<eng::Label> label = eng::Label::createWithBMFont("fonts/f.fnt", text, alignment, width);
  if (label->getStringLength() > static_cast<int>(text.size())) std::abort();
  eng::DrawQueue queue;
  label->visit(queue, eng::AffineTransform::identity());
  label->setString(text.substr(text.size() / 2));
  return 0;
}
