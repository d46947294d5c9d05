#include "game/home/ChooseScenePreload.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonDataCache.h"

namespace {

bool namesPicture(std::string_view text) {
  for (std::string_view extension : {".png", ".jpg"})
    if (text.size() > extension.size() && text.substr(text.size() - extension.size()) == extension) return true;
  return false;
}

// Every string of the document that names a picture file. Sprite-frame
// names end in ".png" too; they are no file, so they are left out.
void collectPictures(const rapidjson::Value& value, std::vector<std::string>& pictures) {
  if (value.IsString()) {
    const std::string_view text(value.GetString(), value.GetStringLength());
    if (namesPicture(text) && eng::FileUtils::getInstance()->isFileExist(std::string(text)) &&
        std::find(pictures.begin(), pictures.end(), text) == pictures.end())
      pictures.emplace_back(text);
  } else if (value.IsArray()) {
    for (const rapidjson::Value& item : value.GetArray()) collectPictures(item, pictures);
  } else if (value.IsObject()) {
    for (const auto& member : value.GetObject()) collectPictures(member.value, pictures);
  }
}

}  // namespace

ChooseScenePreload::ChooseScenePreload() {
  for (const char* path : {kHomeDocument, kHomeBottomDocument}) {
    std::optional<std::string> text = eng::FileUtils::getInstance()->getDataFromFile(path);
    if (!text) continue;  // FileUtils said why; the home scene reports it too
    rapidjson::Document document;
    document.Parse(text->data(), text->size());
    // A broken document is the home scene's to report when it is built.
    if (!document.HasParseError()) collectPictures(document, _pictures);
  }
}

bool ChooseScenePreload::step() {
  if (isDone()) return false;
  // The skeletons first: their pages are the largest pictures, and what
  // the loading bar does not reach the home scene makes itself.
  const size_t piece = _next++;
  if (piece < std::size(kSkeletons)) {
    const SkeletonFiles& files = kSkeletons[piece];
    _skeletons.push_back(eng::SkeletonDataCache::getInstance()->get(files.json, files.atlas, 1.f));
  } else {
    eng::TextureCache::getInstance()->addImage(_pictures[piece - std::size(kSkeletons)]);
  }
  return true;
}
