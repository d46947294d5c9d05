/*
 * Accepts a URL by its scheme and by the absence of spaces and control characters, without parsing
 * host or path.
 */
#include "engine/platform/detail/WebUrl.h"

#include <algorithm>
#include <cctype>

namespace eng {

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() > prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

bool isWebUrl(std::string_view url) {
  if (!startsWithIgnoringCase(url, "http://") && !startsWithIgnoringCase(url, "https://")) return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
  });
}

}  // namespace eng
