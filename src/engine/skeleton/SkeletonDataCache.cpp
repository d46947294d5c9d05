/*
 * Hands out shared skeleton data keyed by resolved file paths and scale, and loads it on a miss.
 * get() builds the key, tries to lock the weak entry and otherwise calls load(), which reads the
 * atlas, then the JSON whose attachments are cut from it, then the page textures whose sizes fill
 * in the texture coordinates. Data without bones goes to the caller but not into the map.
 */
#include "engine/skeleton/SkeletonDataCache.h"

#include <cstdio>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonJson.h"

namespace eng {

SkeletonDataCache* SkeletonDataCache::getInstance() {
  static SkeletonDataCache cache;
  return &cache;
}

std::string SkeletonDataCache::keyOf(const std::string& jsonPath, const std::string& atlasPath, float scale) {
  FileUtils* files = FileUtils::getInstance();
  const std::string json = files->fullPathForFilename(jsonPath);
  if (json.empty()) return {};
  char scaleText[32];
  // Nine significant digits tell any two different floats apart, so two different scales cannot
  // end up sharing an entry.
  std::snprintf(scaleText, sizeof scaleText, "%.9g", static_cast<double>(scale));
  // A newline is in no path of ours, so the three parts cannot run together.
  return json + '\n' + files->fullPathForFilename(atlasPath) + '\n' + scaleText;
}

SkeletonDataPtr SkeletonDataCache::get(const std::string& jsonPath, const std::string& atlasPath, float scale) {
  const std::string key = keyOf(jsonPath, atlasPath, scale);
  if (!key.empty()) {
    auto found = _data.find(key);
    // lock() tests the entry and takes a share in one step, so the data cannot expire between the
    // check and the return.
    if (found != _data.end())
      if (SkeletonDataPtr held = found->second.lock()) return held;
  }
  SkeletonDataPtr data = load(jsonPath, atlasPath, scale);
  if (key.empty() || data->bones.empty()) return data;  // nothing worth sharing; the next call tries again
  // Sweeping whenever a new entry is about to be stored keeps dead entries from piling up in the
  // map.
  forgetExpired();
  _data[key] = data;
  return data;
}

bool SkeletonDataCache::isHeld(const std::string& jsonPath, const std::string& atlasPath, float scale) const {
  // A JSON file that is not found gives the empty key, which get() never stores under, so the
  // answer is false.
  auto found = _data.find(keyOf(jsonPath, atlasPath, scale));
  return found != _data.end() && !found->second.expired();
}

size_t SkeletonDataCache::heldCount() const {
  size_t held = 0;
  for (const auto& [key, data] : _data) held += data.expired() ? 0 : 1;
  return held;
}

void SkeletonDataCache::forgetExpired() {
  for (auto it = _data.begin(); it != _data.end();) it = it->second.expired() ? _data.erase(it) : std::next(it);
}

SkeletonDataPtr SkeletonDataCache::load(const std::string& jsonPath, const std::string& atlasPath, float scale) {
  FileUtils* files = FileUtils::getInstance();
  std::optional<std::string> atlasText = files->getDataFromFile(atlasPath);
  SkeletonAtlas atlas = SkeletonAtlas::parse(atlasText.value_or(std::string()), atlasPath);
  std::optional<std::string> json = files->getDataFromFile(jsonPath);
  if (!json) {  // FileUtils has said why; an empty skeleton keeps the caller going
    auto empty = std::make_shared<SkeletonData>();
    empty->path = jsonPath;
    return empty;
  }
  std::shared_ptr<SkeletonData> data = SkeletonJson::parse(*json, atlas, scale, jsonPath);
  // Page images are named relative to the atlas.
  size_t slash = atlasPath.find_last_of('/');
  // The slash is kept: "a/b/hero.atlas" gives "a/b/", and a path without a slash adds no prefix.
  std::string folder = slash == std::string::npos ? std::string() : atlasPath.substr(0, slash + 1);
  for (size_t i = 0; i < data->pages.size(); ++i) {
    AtlasPage& page = data->pages[i];
    page.texture = TextureCache::getInstance()->addImage(folder + page.path);
    if (page.texture) {
      // This has to follow the parse, which creates the attachments; i is the same page number
      // they carry.
      data->setPageSize(static_cast<int>(i), static_cast<float>(page.texture->getPixelsWide()),
                        static_cast<float>(page.texture->getPixelsHigh()));
    } else {
      log("skeleton %s: page \"%s\" cannot be loaded, its attachments draw as flat shapes", atlasPath.c_str(),
          page.path.c_str());
    }
  }
  return data;
}

}  // namespace eng
