// Reading XML property lists into Values (see Plist.h).

#include <charconv>
#include <cstdint>
#include <cstring>
#include <pugixml.hpp>

#include "engine/platform/Base64.h"
#include "engine/platform/Plist.h"

namespace eng {

namespace {

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Only the view shrinks, so the result still points into the caller's characters and must not
// outlive them. Text made up wholly of XML spaces ends as an empty view, which is what isBlank
// tests for.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isXmlSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isXmlSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool isBlank(std::string_view s) { return trim(s).empty(); }

// Builds a Value by recursive descent: read picks a reader by element name, and readDict and
// readArray call read again for their children, one level deeper. A failure anywhere returns
// nullopt, which each caller passes straight up, so no partly filled container gets out. The error
// text is never cleared, so each document needs a fresh Reader.
class Reader {
 public:
  std::optional<Value> read(const pugi::xml_node& node, int depth) {
    // Checked before anything else because the recursion uses the call stack. The outermost value
    // enters at depth 1, so a value at exactly kMaxPlistDepth is still read and one level further
    // is refused.
    if (depth > kMaxPlistDepth) {
      return fail(node, "nesting deeper than " + std::to_string(kMaxPlistDepth) + " levels");
    }
    std::string_view name = node.name();
    if (name == "dict") return readDict(node, depth);
    if (name == "array") return readArray(node, depth);
    if (name == "true" || name == "false") {
      // Called for its check alone: a child element fails the read, while any plain text between
      // the tags is ignored.
      if (!textOf(node)) return std::nullopt;
      return Value(name == "true");
    }
    auto text = textOf(node);
    if (!text) return std::nullopt;
    // A date is not interpreted; its text becomes an ordinary string value, so writing it back
    // gives a <string>.
    if (name == "string" || name == "date") return Value(std::move(*text));
    if (name == "integer") return readInteger(node, *text);
    if (name == "real") return readReal(node, *text);
    if (name == "data") {
      auto bytes = decodeBase64(*text);
      if (!bytes) return fail(node, "<data> is not valid base64");
      return Value(std::move(*bytes));
    }
    return fail(node, "unknown element <" + std::string(name) + ">");
  }

  std::string error;

 private:
  std::nullopt_t fail(const pugi::xml_node& node, const std::string& reason) {
    // The first reason wins, and it is the one nearest the fault, since callers further up only
    // pass the nullopt on. Returning nullopt_t lets the same helper serve functions with different
    // optional types.
    if (error.empty()) error = "at byte " + std::to_string(node.offset_debug()) + ": " + reason;
    return std::nullopt;
  }

  // The text of a scalar element; an element inside it is an error.
  std::optional<std::string> textOf(const pugi::xml_node& node) {
    // One element can hold several text pieces, for instance around a CDATA section, so they are
    // joined: "a", then CDATA "b", gives "ab". An empty element gives an empty string, not a
    // failure.
    std::string text;
    for (pugi::xml_node child : node.children()) {
      switch (child.type()) {
        case pugi::node_pcdata:
        case pugi::node_cdata: text += child.value(); break;
        case pugi::node_element:
          return fail(child, "element <" + std::string(child.name()) + "> inside <" + node.name() + ">");
        default: break;  // comments, processing instructions
      }
    }
    return text;
  }

  // Element children of a container; text other than whitespace is an error.
  bool elementsOf(const pugi::xml_node& node, std::vector<pugi::xml_node>& out) {
    for (pugi::xml_node child : node.children()) {
      if (child.type() == pugi::node_element) {
        out.push_back(child);
      } else if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
                 !isBlank(child.value())) {
        fail(child, std::string("text inside <") + node.name() + ">");
        return false;
      }
    }
    return true;
  }

  std::optional<Value> readDict(const pugi::xml_node& node, int depth) {
    std::vector<pugi::xml_node> children;
    if (!elementsOf(node, children)) return std::nullopt;
    ValueMap map;
    // Keys sit at even positions and their values at the odd ones after them, hence the step of
    // two.
    for (size_t i = 0; i < children.size(); i += 2) {
      const pugi::xml_node& keyNode = children[i];
      if (std::strcmp(keyNode.name(), "key") != 0) {
        return fail(keyNode, std::string("<") + keyNode.name() + "> where <dict> expects a <key>");
      }
      auto key = textOf(keyNode);
      if (!key) return std::nullopt;
      // With an odd number of children the last key has no partner. This test must come before
      // children[i + 1] is read, which would be past the end.
      if (i + 1 >= children.size()) return fail(keyNode, "<key>" + *key + "</key> has no value");
      auto value = read(children[i + 1], depth + 1);
      if (!value) return std::nullopt;
      // Assignment rather than insertion: when a key occurs twice, the later value replaces the
      // earlier one.
      map[std::move(*key)] = std::move(*value);
    }
    return Value(std::move(map));
  }

  std::optional<Value> readArray(const pugi::xml_node& node, int depth) {
    std::vector<pugi::xml_node> children;
    if (!elementsOf(node, children)) return std::nullopt;
    ValueVector vector;
    vector.reserve(children.size());
    for (const pugi::xml_node& child : children) {
      auto value = read(child, depth + 1);
      if (!value) return std::nullopt;
      vector.push_back(std::move(*value));
    }
    return Value(std::move(vector));
  }

  std::optional<Value> readInteger(const pugi::xml_node& node, std::string_view text) {
    std::string_view digits = trim(text);
    // std::from_chars accepts a minus sign but no plus sign, so "+7" is cut to "7" first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int64_t number = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // All of the text must be used up: "12abc" parses as 12 but leaves end at the "a" and is
    // refused. A number beyond int64_t, such as 9223372036854775808, is reported through ec.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
      return fail(node, "<integer>" + std::string(text.substr(0, 40)) + "</integer> is not a 64-bit integer");
    }
    return Value(number);
  }

  std::optional<Value> readReal(const pugi::xml_node& node, std::string_view text) {
    std::string_view digits = trim(text);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double number = 0.0;
    // Unlike strtod, from_chars ignores the locale, so the decimal separator is a point on every
    // device. Exponents such as "1e3" are accepted; "1e999" does not fit a double and fails
    // through ec.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
      return fail(node, "<real>" + std::string(text.substr(0, 40)) + "</real> is not a number");
    }
    return Value(number);
  }
};

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

std::optional<Value> parsePlist(std::string_view xml, std::string* error) {
  if (xml.size() > kMaxPlistBytes) {
    setError(error, "document of " + std::to_string(xml.size()) + " bytes is larger than the limit of " +
                        std::to_string(kMaxPlistBytes));
    return std::nullopt;
  }
  pugi::xml_document document;
  // Whitespace-only text is kept when it is an element's only child, so
  // that <string> </string> keeps its spaces.
  const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
  // load_buffer works on its own copy, so the view needs neither a terminating NUL nor writable
  // memory. Naming UTF-8 here switches off pugixml's guessing of the encoding.
  pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
  if (!parsed) {
    setError(error, "not well-formed XML at byte " + std::to_string(parsed.offset) + ": " + parsed.description());
    return std::nullopt;
  }
  // A successful parse always has a root element.
  pugi::xml_node root = document.document_element();
  // The <plist> wrapper is optional: a document whose root is already a value, such as a bare
  // <dict>, goes to the reader as it is. Inside a wrapper exactly one element is required.
  if (std::strcmp(root.name(), "plist") == 0) {
    pugi::xml_node first;
    for (pugi::xml_node child : root.children()) {
      if (child.type() != pugi::node_element) continue;
      if (first) {
        setError(error, "<plist> holds more than one value");
        return std::nullopt;
      }
      first = child;
    }
    if (!first) {
      setError(error, "<plist> holds no value");
      return std::nullopt;
    }
    root = first;
  }
  Reader reader;
  std::optional<Value> value = reader.read(root, 1);
  if (!value) setError(error, reader.error);
  return value;
}

// When parsePlist fails, its message is already in error and is left alone; only a well-read value
// of another type gets the message set here.
std::optional<ValueMap> parsePlistDictionary(std::string_view xml, std::string* error) {
  std::optional<Value> value = parsePlist(xml, error);
  if (!value) return std::nullopt;
  if (value->getType() != Value::Type::Map) {
    setError(error, "the root is not a <dict>");
    return std::nullopt;
  }
  return std::move(value->asValueMap());
}

}  // namespace eng
