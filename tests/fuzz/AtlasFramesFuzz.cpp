// Feeds arbitrary bytes to the atlas reader, as a property list and as a
// geometry string: frames are read or refused with a line, and every frame
// that is added has finite geometry inside its texture.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Plist.h"
#include "engine/render/GeometryStrings.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"

namespace {

// False for infinities and for NaN, which the range comparisons further down would let through.
bool finite(const eng::Rect& r) {
  return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
         std::isfinite(r.size.height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The comma expression makes the call part of a static initialiser, so it runs only on the first
  // input.
  static const bool quiet = (eng::setStderrLogging(false), true);  // refusals are expected
  (void)quiet;
  // Shared by all inputs. Its 256 x 128 size is repeated in the bounds check below, so the two
  // must change together.
  static eng::RefPtr<eng::Texture> texture = eng::Texture::createWithImage(eng::Image(256, 128), "fuzz.png");
  const std::string input(reinterpret_cast<const char*>(data), size);

  if (auto rect = eng::rectFromString(input); rect && !finite(*rect)) std::abort();
  if (auto point = eng::vec2FromString(input); point && !(std::isfinite(point->x) && std::isfinite(point->y)))
    std::abort();

  std::optional<eng::Value> value = eng::parsePlist(input);
  // Input that is no property list, or whose root is not a map, ends here before anything reaches
  // the cache.
  if (!value || value->getType() != eng::Value::Type::Map) return 0;
  eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
  cache->addSpriteFramesWithDictionary(value->asValueMap(), texture, "fuzz.plist");
  auto frames = value->asValueMap().find("frames");
  if (frames != value->asValueMap().end() && frames->second.getType() == eng::Value::Type::Map) {
    for (const auto& [name, unused] : frames->second.asValueMap()) {
      const eng::SpriteFrame* frame = cache->findSpriteFrame(name);
      // A frame the cache refused is fine; only those it added are checked.
      if (!frame) continue;
      const eng::Rect& r = frame->getRect();
      // A rotated frame lies on its side in the texture, so its sides swap. A rotated 30 x 50
      // frame at (200, 90) reaches 250 and 120 and fits; unswapped it would reach y 140.
      const float w = frame->isRotated() ? r.size.height : r.size.width;
      const float h = frame->isRotated() ? r.size.width : r.size.height;
      if (!finite(r) || r.size.width <= 0 || r.size.height <= 0 || r.origin.x < 0 || r.origin.y < 0 ||
          r.origin.x + w > 256 || r.origin.y + h > 128)
        std::abort();
    }
  }
  // Frames left behind could be found under the same name by a later input, making its result
  // depend on the order of inputs.
  cache->reset();
  return 0;
}
