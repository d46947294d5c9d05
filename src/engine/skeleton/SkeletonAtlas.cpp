/*
 * Reads an atlas text line by line into pages and named regions. A line without a colon is a name:
 * a page's at the start or after a blank line, a region's otherwise. Lines with a colon are fields
 * of the pending region, or of the page while none is pending. Since fields may come in any order,
 * a region is checked and stored only when the next name, a blank line or the end of the text
 * closes it. Faults are logged and reading goes on.
 */
#include "engine/skeleton/SkeletonAtlas.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Also drops the \r that getline leaves on lines ending in \r\n. Text of blanks alone gives an
// empty string.
std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The comma-separated numbers after a field's colon; false unless there
// are exactly `count`, all finite.
bool numbers(const std::string& text, size_t count, float* out) {
  std::istringstream in(text);
  std::string item;
  size_t read = 0;
  while (std::getline(in, item, ',')) {
    item = trimmed(item);
    char* end = nullptr;
    const float value = std::strtof(item.c_str(), &end);
    // The count is tested before the write, so `out` never gets more than `count` values. An empty
    // item needs its own test: strtof stops at once on the final '\0', which looks like a full
    // read. Numbers before a bad one have already been written.
    if (read >= count || item.empty() || *end != '\0' || !std::isfinite(value)) return false;
    out[read++] = value;
  }
  return read == count;
}

// A region of the standard atlas while its fields are read.
struct PendingRegion {
  std::string name;
  // Where the name stood, for messages logged once the region is closed.
  int line = 0;
  // Kept apart because position and size may come on separate lines.
  bool hasPlace = false, hasSize = false;
  float place[4] = {0, 0, 0, 0};  // x, y, width, height, upright
  bool rotated = false;
  bool hasOriginal = false;
  Size original;
  Vec2 offset;
  // Set by a field that could not be read. The fault is logged there, so the region is later
  // dropped without a second message.
  bool broken = false;
};

}  // namespace

SkeletonAtlas SkeletonAtlas::parse(const std::string& text, const std::string& sourceName) {
  SkeletonAtlas atlas;
  parseStandard(text, sourceName, atlas);
  return atlas;
}

void SkeletonAtlas::addRegion(const std::string& name, AtlasRegion region, const std::string& sourceName,
                              int lineNumber) {
  // emplace does not replace an existing entry, which is what keeps the first region of a name.
  if (!_regions.emplace(name, region).second)
    log("skeleton atlas %s:%d: region \"%s\" named twice, the first one is kept", sourceName.c_str(), lineNumber,
        name.c_str());
}

void SkeletonAtlas::parseStandard(const std::string& text, const std::string& sourceName, SkeletonAtlas& atlas) {
  std::optional<PendingRegion> pending;
  auto finish = [&] {
    if (!pending) return;
    // Copied and cleared first, so each return below leaves nothing pending and a repeated call
    // does nothing.
    PendingRegion r = *pending;
    pending.reset();
    if (r.broken) return;
    // Zero width or height is accepted; only negative sizes are refused.
    if (!r.hasPlace || !r.hasSize || r.place[2] < 0 || r.place[3] < 0) {
      log("skeleton atlas %s:%d: region \"%s\" needs its bounds (or xy and size)", sourceName.c_str(), r.line,
          r.name.c_str());
      return;
    }
    AtlasRegion region;
    // Regions belong to the latest page. There is one by now, as the first name in the text is
    // taken as a page.
    region.page = static_cast<int>(atlas._pages.size()) - 1;
    region.rotated = r.rotated;
    const float w = r.place[2], h = r.place[3];
    // The size is given upright, but a turned region covers its sides swapped on the page: 64 by
    // 32 takes up 32 by 64.
    region.pixels = r.rotated ? Rect(r.place[0], r.place[1], h, w) : Rect(r.place[0], r.place[1], w, h);
    // Without an original size the region counts as untrimmed, with its upright size.
    region.original = r.hasOriginal ? r.original : Size{w, h};
    region.offset = r.offset;
    atlas.addRegion(r.name, region, sourceName, r.line);
  };

  std::istringstream lines(text);
  std::string raw;
  int lineNumber = 0;
  bool expectPage = true;  // at the start and after a blank line
  while (std::getline(lines, raw)) {
    ++lineNumber;
    const std::string line = trimmed(raw);
    // Several blank lines in a row act like one.
    if (line.empty()) {
      finish();
      expectPage = true;
      continue;
    }
    if (line[0] == '#') continue;
    // The first colon splits the line, so a value may contain more of them.
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
      finish();
      if (expectPage) {
        atlas._pages.push_back(line);
        expectPage = false;
      } else {
        pending = PendingRegion{};
        pending->name = line;
        pending->line = lineNumber;
      }
      continue;
    }
    const std::string key = trimmed(line.substr(0, colon));
    const std::string value = trimmed(line.substr(colon + 1));
    if (atlas._pages.empty()) {
      log("skeleton atlas %s:%d: \"%s\" before any page", sourceName.c_str(), lineNumber, key.c_str());
      continue;
    }
    if (!pending) {
      // The page's own fields: the picture says its size, and every
      // format, filter and repeat is drawn the same here.
      if (key != "size" && key != "format" && key != "filter" && key != "repeat" && key != "pma" && key != "scale")
        log("skeleton atlas %s:%d: unknown page field \"%s\"", sourceName.c_str(), lineNumber, key.c_str());
      continue;
    }
    PendingRegion& r = *pending;
    float v[4];
    bool ok = true;
    if (key == "bounds") {
      ok = numbers(value, 4, r.place);
      r.hasPlace = r.hasSize = ok;
    } else if (key == "xy") {
      ok = numbers(value, 2, r.place);
      r.hasPlace = ok;
    } else if (key == "size") {
      // Width and height fill the last two places, leaving the x and y read from "xy" alone.
      ok = numbers(value, 2, r.place + 2);
      r.hasSize = ok;
    } else if (key == "orig") {
      ok = numbers(value, 2, v) && v[0] >= 0 && v[1] >= 0;
      if (ok) r.original = {v[0], v[1]}, r.hasOriginal = true;
    } else if (key == "offset") {
      ok = numbers(value, 2, v);
      if (ok) r.offset = {v[0], v[1]};
    } else if (key == "offsets") {
      // Joins "offset" and "orig" in one field: x and y first, then the original width and height.
      ok = numbers(value, 4, v) && v[2] >= 0 && v[3] >= 0;
      if (ok) r.offset = {v[0], v[1]}, r.original = {v[2], v[3]}, r.hasOriginal = true;
    } else if (key == "rotate") {
      if (value == "true" || value == "90") {
        r.rotated = true;
      } else if (value != "false" && value != "0") {
        log("skeleton atlas %s:%d: region \"%s\" turned by %s is not read (a quarter turn or none are)",
            sourceName.c_str(), lineNumber, r.name.c_str(), value.c_str());
        r.broken = true;
      }
    } else if (key != "index" && key != "split" && key != "pad") {
      log("skeleton atlas %s:%d: unknown region field \"%s\"", sourceName.c_str(), lineNumber, key.c_str());
    }
    // Negative original sizes end up here too. One bad field costs the whole region, though its
    // other fields are still read and their faults logged.
    if (!ok) {
      log("skeleton atlas %s:%d: region \"%s\": \"%s\" is not a list of numbers", sourceName.c_str(), lineNumber,
          r.name.c_str(), key.c_str());
      r.broken = true;
    }
  }
  // The last region may have no blank line or name after it to close it.
  finish();
}

const AtlasRegion* SkeletonAtlas::findRegion(const std::string& name) const {
  auto it = _regions.find(name);
  return it == _regions.end() ? nullptr : &it->second;
}

}  // namespace eng
