/*
 * Turns a tree of PlistNode values into XML text. writePlist adds the header and the outer
 * element, and writeNode calls itself for nested containers, appending to one string. Dictionary
 * entries come out in the map's key order, array items in their own.
 */
#include "assetc/PlistWriter.h"

#include <cstdio>

namespace assetc {

// One pass over the input, so the ampersands it adds are not escaped again: "a<b" becomes
// "a&lt;b". UTF-8 bytes outside ASCII match no case and pass through.
std::string escapeXml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

namespace {

void writeNode(const PlistNode& node, int depth, std::string& out) {
  const std::string indent(static_cast<size_t>(depth) * 2, ' ');
  if (auto* s = std::get_if<std::string>(&node.value)) {
    out += indent + "<string>" + escapeXml(*s) + "</string>\n";
  } else if (auto* i = std::get_if<long long>(&node.value)) {
    out += indent + "<integer>" + std::to_string(*i) + "</integer>\n";
  } else if (auto* d = std::get_if<double>(&node.value)) {
    char buffer[64];
    // Keeps six significant digits: 0.5 is written as 0.5, but 1234567.0 as 1.23457e+06.
    std::snprintf(buffer, sizeof buffer, "%.6g", *d);
    out += indent + "<real>" + buffer + "</real>\n";
  } else if (auto* b = std::get_if<bool>(&node.value)) {
    out += indent + (*b ? "<true/>\n" : "<false/>\n");
  } else if (auto* dict = std::get_if<std::shared_ptr<PlistDict>>(&node.value)) {
    out += indent + "<dict>\n";
    for (const auto& [key, child] : **dict) {
      // The two extra spaces line the key up with its value, which is written at depth + 1.
      out += indent + "  <key>" + escapeXml(key) + "</key>\n";
      writeNode(child, depth + 1, out);
    }
    out += indent + "</dict>\n";
  } else if (auto* array = std::get_if<std::shared_ptr<PlistArray>>(&node.value)) {
    out += indent + "<array>\n";
    for (const auto& child : **array) {
      writeNode(child, depth + 1, out);
    }
    out += indent + "</array>\n";
  }
}

}  // namespace

std::string writePlist(const PlistNode& root) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n";
  writeNode(root, 0, out);
  out += "</plist>\n";
  return out;
}

}  // namespace assetc
