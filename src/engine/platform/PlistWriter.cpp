// Writing Values as XML property lists (see Plist.h).

#include <cstdio>
#include <pugixml.hpp>

#include "engine/platform/Base64.h"
#include "engine/platform/Plist.h"

namespace eng {

namespace {

// Lets pugixml save into a string. The library may hand over the document in several pieces, so
// write appends; the string is held by reference and must outlive the writer.
class StringWriter : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& out) : _out(out) {}
  void write(const void* data, size_t size) override { _out.append(static_cast<const char*>(data), size); }

 private:
  std::string& _out;
};

bool needsData(const std::string& text) {
  for (char c : text) {
    // Without the cast, the bytes of UTF-8 letters above 0x7F could be negative and would pass for
    // control characters.
    auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F) return true;
  }
  return false;
}

// Adds exactly one element per value, which keeps the key and value pairs of a <dict> in step for
// the reader. Null has no element of its own: it is written as an empty <string> and reads back as
// an empty string.
void appendValue(pugi::xml_node parent, const Value& value) {
  switch (value.getType()) {
    case Value::Type::Null:
      parent.append_child("string");
      break;
    case Value::Type::Bool:
      parent.append_child(value.asBool() ? "true" : "false");
      break;
    case Value::Type::Integer:
      parent.append_child("integer").text().set(std::to_string(value.asInt64()).c_str());
      break;
    case Value::Type::Real: {
      // 17 significant digits read back as the same double.
      char text[40];
      // The longest results, such as "-2.2250738585072014e-308" with 24 characters, fit the buffer
      // with room to spare.
      std::snprintf(text, sizeof text, "%.17g", value.asDouble());
      parent.append_child("real").text().set(text);
      break;
    }
    case Value::Type::String: {
      // Bytes that XML cannot carry as text (NUL, other control characters,
      // a carriage return that the reader would fold) are kept as <data>.
      std::string text = value.asString();
      if (needsData(text)) {
        // For example "a", carriage return, "b" is written as YQ1i.
        parent.append_child("data").text().set(encodeBase64(text).c_str());
      } else {
        parent.append_child("string").text().set(text.c_str());
      }
      break;
    }
    case Value::Type::Vector: {
      pugi::xml_node array = parent.append_child("array");
      for (const Value& item : value.asValueVector()) appendValue(array, item);
      break;
    }
    case Value::Type::Map: {
      pugi::xml_node dict = parent.append_child("dict");
      for (const auto& [key, item] : value.asValueMap()) {
        dict.append_child("key").text().set(key.c_str());
        appendValue(dict, item);
      }
      break;
    }
  }
}

}  // namespace

std::string writePlist(const Value& root) {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  document.append_child(pugi::node_doctype)
      .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
  pugi::xml_node plist = document.append_child("plist");
  plist.append_attribute("version") = "1.0";
  appendValue(plist, root);
  std::string out;
  StringWriter writer(out);
  // The flag only stops pugixml from adding a default declaration; the one appended above is a
  // node of the document and is still written.
  document.save(writer, "\t", pugi::format_default | pugi::format_no_declaration);
  return out;
}

}  // namespace eng
