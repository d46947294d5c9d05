/*
 * Turns a store link into a web address by matching its prefix, taking one parameter out of the
 * query and appending that value to the prefix from the settings. The value is taken undecoded,
 * then decoded and encoded anew, so that whatever escaping the link used, the page gets one
 * consistent form.
 */
#include "engine/platform/detail/StoreLink.h"

#include <cctype>

namespace eng {

namespace {

// The value of `name` in the query string `query` ("a=1&b=2"), undecoded.
std::optional<std::string> queryParameter(const std::string& query, const std::string& name) {
  size_t start = 0;
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string pair = query.substr(start, end - start);
    // The "=" is part of the comparison, so looking for "id" skips "idx=1". The first match wins.
    if (pair.compare(0, name.size() + 1, name + "=") == 0) return pair.substr(name.size() + 1);
    start = end + 1;
  }
  return std::nullopt;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string percentEncode(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    // std::isalnum is undefined for negative values, which a plain char above 0x7F can have, hence
    // the unsigned byte.
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(c);
    } else {
      out.push_back('%');
      // The high four bits give the first digit and the low four the second: byte 0xE9 becomes
      // %E9.
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 15]);
    }
  }
  return out;
}

std::string percentDecode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out.push_back(' ');
    } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::optional<std::string> storeLinkToWebPage(const std::string& link, const DeploymentSettings& settings) {
  struct Form {
    const char* prefix;
    const char* parameter;
    const std::string& webPrefix;
  };
  for (const Form& form : {Form{"market://details?", "id", settings.storeDetailsWebPrefix},
                           Form{"market://search?", "q", settings.storeSearchWebPrefix}}) {
    std::string prefix = form.prefix;
    if (link.compare(0, prefix.size(), prefix) != 0) continue;
    std::optional<std::string> value = queryParameter(link.substr(prefix.size()), form.parameter);
    if (!value || value->empty() || form.webPrefix.empty()) return std::nullopt;
    // Decoding first avoids double escaping: "a%20b" becomes "a b" and then "a%20b" again, where
    // encoding alone would give "a%2520b".
    return form.webPrefix + percentEncode(percentDecode(*value));
  }
  return std::nullopt;
}

}  // namespace eng
