/*
 * Parses a plist with pugixml, gathers the key names of its root dictionary and throws at the
 * first required one not found.
 */
#include "assetc/PlistCheck.h"

#include <pugixml.hpp>

#include <set>

#include "assetc/BuildError.h"

namespace assetc {

void checkPlistText(const std::string& text, const std::string& file, const std::vector<std::string>& requiredKeys) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    throw BuildError(file, std::string("invalid XML at byte ") + std::to_string(parsed.offset) + ": " +
                               parsed.description());
  }
  // pugixml returns an empty node for a failed lookup, so one test covers both a missing plist and
  // a missing dict.
  const pugi::xml_node root = doc.child("plist").first_element_by_path("dict");
  if (!root) throw BuildError(file, "expected <plist> holding one <dict>");
  std::set<std::string> keys;
  // Direct children only: a key inside a nested dict does not count.
  for (pugi::xml_node key = root.child("key"); key; key = key.next_sibling("key")) {
    keys.insert(key.text().get());
  }
  for (const std::string& required : requiredKeys) {
    if (!keys.count(required)) throw BuildError(file, "missing key \"" + required + "\"");
  }
}

}  // namespace assetc
