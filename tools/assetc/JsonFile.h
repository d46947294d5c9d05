#pragma once
// Reads a JSON source; a syntax error names the file, line and reason.

#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace assetc {

rapidjson::Document parseJsonText(const std::string& text, const std::string& nameForErrors);
rapidjson::Document readJsonFile(const std::string& path);

// Typed member access that reports the file and the key when the member is
// missing or of another type.
const rapidjson::Value& requireMember(const rapidjson::Value& object, const char* key, const std::string& file);
std::string requireString(const rapidjson::Value& object, const char* key, const std::string& file);
double numberOr(const rapidjson::Value& object, const char* key, double fallback, const std::string& file);
std::string stringOr(const rapidjson::Value& object, const char* key, const std::string& fallback,
                     const std::string& file);
std::vector<std::string> stringList(const rapidjson::Value& object, const char* key, const std::string& file);

}  // namespace assetc
