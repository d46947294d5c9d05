#include "engine/skeleton/SkeletonAtlas.h"

#include <cmath>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {

SkeletonAtlas SkeletonAtlas::parse(const std::string& text, const std::string& sourceName) {
  SkeletonAtlas atlas;
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    std::istringstream fields(line);
    std::string keyword;
    if (!(fields >> keyword) || keyword[0] == '#') continue;
    if (keyword == "page") {
      std::string image;
      if (fields >> image) {
        atlas._pages.push_back(image);
      } else {
        log("skeleton atlas %s:%d: page without an image", sourceName.c_str(), lineNumber);
      }
    } else if (keyword == "region") {
      std::string name;
      float x = 0, y = 0, w = 0, h = 0;
      if (!(fields >> name >> x >> y >> w >> h) || !std::isfinite(x) || !std::isfinite(y) ||
          !std::isfinite(w) || !std::isfinite(h) || w < 0 || h < 0) {
        log("skeleton atlas %s:%d: region needs a name, x, y, width and height", sourceName.c_str(),
            lineNumber);
      } else if (atlas._pages.empty()) {
        log("skeleton atlas %s:%d: region \"%s\" before any page", sourceName.c_str(), lineNumber,
            name.c_str());
      } else if (!atlas._regions.emplace(name, AtlasRegion{static_cast<int>(atlas._pages.size()) - 1,
                                                           Rect(x, y, w, h)})
                      .second) {
        log("skeleton atlas %s:%d: region \"%s\" named twice, the first one is kept",
            sourceName.c_str(), lineNumber, name.c_str());
      }
    } else {
      log("skeleton atlas %s:%d: unknown statement \"%s\"", sourceName.c_str(), lineNumber,
          keyword.c_str());
    }
  }
  return atlas;
}

const AtlasRegion* SkeletonAtlas::findRegion(const std::string& name) const {
  auto it = _regions.find(name);
  return it == _regions.end() ? nullptr : &it->second;
}

}  // namespace eng
