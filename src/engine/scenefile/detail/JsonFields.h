#pragma once
// Typed reads of the keys of one JSON object of a scene document. An absent
// key leaves the output as it was; a key of the wrong type records the first
// error (with the place in the document) and reads nothing.

#include <rapidjson/document.h>

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/ui/ImageReference.h"

namespace eng {

class JsonFields {
 public:
  // `where` names the object in messages ("root.children[2]"); `error`
  // receives the first error of the whole document.
  JsonFields(const rapidjson::Value& object, std::string where, std::string& error);

  bool ok() const { return _error.empty(); }
  const std::string& where() const { return _where; }
  bool has(const char* key) const;
  // Records an error about `key` (the first error of the document wins).
  void fail(const char* key, const char* what);

  void read(const char* key, std::string& out);
  void read(const char* key, bool& out);
  void read(const char* key, int& out);
  void read(const char* key, float& out);
  // [x, y]
  void read(const char* key, Vec2& out);
  // [w, h], both >= 0
  void read(const char* key, Size& out);
  // [r, g, b], each 0..255
  void read(const char* key, Color3B& out);
  // An integer 0..255.
  void readByte(const char* key, uint8_t& out);
  // A number (both axes) or [sx, sy].
  void readScale(const char* key, Vec2& out);
  // A string (a file) or {"file": path} or {"frame": name}.
  void read(const char* key, ui::ImageReference& out);
  // One of `choices` (a nullptr-terminated list); out gets its index.
  void readChoice(const char* key, const char* const* choices, int& out);

  // The array or object under `key`, or nullptr when absent or mistyped.
  const rapidjson::Value* array(const char* key);
  const rapidjson::Value* object(const char* key);

 private:
  const rapidjson::Value* member(const char* key) const;

  const rapidjson::Value& _object;
  std::string _where;
  std::string& _error;
};

// The member `key` of `object`, or nullptr (also when `object` is not an object).
const rapidjson::Value* jsonMember(const rapidjson::Value& object, const char* key);

// The same conversions for a bare JSON value (keyframe values).
bool jsonToFloat(const rapidjson::Value& v, float& out);
bool jsonToVec2(const rapidjson::Value& v, Vec2& out);
bool jsonToScale(const rapidjson::Value& v, Vec2& out);
bool jsonToColor(const rapidjson::Value& v, Color3B& out);
bool jsonToImage(const rapidjson::Value& v, ui::ImageReference& out);

}  // namespace eng
