/*
 * Parses JSON with RapidJSON and reads typed members, reporting bad input as BuildError. The
 * require functions throw when a key is absent; numberOr, stringOr and stringList return a
 * fallback or an empty list instead, but still throw on a wrong type. Those three look the key up
 * without checking for an object, so the caller must have done that, as readFontSource does by
 * calling requireString first.
 */
#include "assetc/JsonFile.h"

#include <rapidjson/error/en.h>

#include <algorithm>

#include "assetc/BuildError.h"
#include "assetc/OutputFile.h"

namespace assetc {

rapidjson::Document parseJsonText(const std::string& text, const std::string& nameForErrors) {
  rapidjson::Document document;
  document.Parse(text.c_str(), text.size());
  if (document.HasParseError()) {
    const size_t offset = document.GetErrorOffset();
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(std::min(offset, text.size())), '\n');
    throw BuildError(nameForErrors, "invalid JSON at line " + std::to_string(line) + ": " +
                                        rapidjson::GetParseError_En(document.GetParseError()));
  }
  return document;
}

rapidjson::Document readJsonFile(const std::string& path) { return parseJsonText(readTextFile(path), path); }

// The returned reference points into the document, so it holds only while that document lives and
// the member stays in place.
const rapidjson::Value& requireMember(const rapidjson::Value& object, const char* key, const std::string& file) {
  if (!object.IsObject()) {
    throw BuildError(file, std::string("expected an object holding \"") + key + "\"");
  }
  auto member = object.FindMember(key);
  if (member == object.MemberEnd()) {
    throw BuildError(file, std::string("missing key \"") + key + "\"");
  }
  return member->value;
}

std::string requireString(const rapidjson::Value& object, const char* key, const std::string& file) {
  const rapidjson::Value& value = requireMember(object, key, file);
  if (!value.IsString()) {
    throw BuildError(file, std::string("\"") + key + "\" must be a string");
  }
  // Passing the length keeps a string whole even when it holds an escaped zero character.
  return std::string(value.GetString(), value.GetStringLength());
}

double numberOr(const rapidjson::Value& object, const char* key, double fallback, const std::string& file) {
  auto member = object.FindMember(key);
  if (member == object.MemberEnd()) return fallback;
  // A key present with the value null is not absent: it fails this test and throws.
  if (!member->value.IsNumber()) {
    throw BuildError(file, std::string("\"") + key + "\" must be a number");
  }
  return member->value.GetDouble();
}

std::string stringOr(const rapidjson::Value& object, const char* key, const std::string& fallback,
                     const std::string& file) {
  auto member = object.FindMember(key);
  if (member == object.MemberEnd()) return fallback;
  if (!member->value.IsString()) {
    throw BuildError(file, std::string("\"") + key + "\" must be a string");
  }
  return member->value.GetString();
}

std::vector<std::string> stringList(const rapidjson::Value& object, const char* key, const std::string& file) {
  std::vector<std::string> list;
  auto member = object.FindMember(key);
  // An absent key and an empty array look the same to the caller, which can loop over either.
  if (member == object.MemberEnd()) return list;
  if (!member->value.IsArray()) {
    throw BuildError(file, std::string("\"") + key + "\" must be a list of strings");
  }
  for (const auto& item : member->value.GetArray()) {
    if (!item.IsString()) {
      throw BuildError(file, std::string("\"") + key + "\" must be a list of strings");
    }
    list.emplace_back(item.GetString());
  }
  return list;
}

}  // namespace assetc
