#pragma once
// XML property lists to and from the core Value types.
//
// The reader understands dict, array, string, integer, real, true, false,
// date (kept as its text) and data (base64, decoded into a byte string).
// Content and remote answers are outside input: anything the reader does
// not understand (a wrong element, a number that is not one, a dict key
// without its value, nesting deeper than kMaxPlistDepth, input larger than
// kMaxPlistBytes, truncated XML) gives nullopt and, when `error` is given,
// one sentence that says where and why. It never throws or crashes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace eng {

// Containers nested deeper than this are refused (real files use fewer
// than ten levels; the limit keeps recursion bounded).
inline constexpr int kMaxPlistDepth = 64;
// Larger documents are refused before parsing.
inline constexpr size_t kMaxPlistBytes = 32u * 1024u * 1024u;

// The root value of a property list, whatever its type. A bare <dict> or
// <array> without the <plist> wrapper is accepted too.
std::optional<Value> parsePlist(std::string_view xml, std::string* error = nullptr);

// The root dictionary; a root of another type is an error.
std::optional<ValueMap> parsePlistDictionary(std::string_view xml, std::string* error = nullptr);

// A complete XML property list (declaration, doctype, <plist version="1.0">)
// whose root is `root`. Null values, which plists cannot hold, are written
// as empty strings. Strings are written as text (UTF-8), except that a
// string holding control characters is written as <data>; the reader
// gives back what the writer wrote.
std::string writePlist(const Value& root);

}  // namespace eng
