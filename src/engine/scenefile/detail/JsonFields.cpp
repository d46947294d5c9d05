/*
 * Converts JSON values to engine types, checking type and range before accepting them. A
 * JsonFields read looks the key up with member, hands the value to a checked conversion and
 * reports a mismatch through fail, which writes to an error string the caller supplied. Callers
 * can therefore preset defaults, read a run of keys and test ok() once at the end. The free
 * conversion functions report only through their return value.
 */
#include "engine/scenefile/detail/JsonFields.h"

#include <cmath>

namespace eng {

namespace {

// Numbers a float holds without overflow; content never needs more.
bool isFiniteNumber(const rapidjson::Value& v) { return v.IsNumber() && std::fabs(v.GetDouble()) < 1e30; }

// rapidjson does not count a number written as 12.0 as an int, so it is refused here.
bool isByte(const rapidjson::Value& v) { return v.IsInt() && v.GetInt() >= 0 && v.GetInt() <= 255; }

// Both elements are checked before either output is written, so [1, "x"] leaves a and b untouched.
bool jsonToPair(const rapidjson::Value& v, float& a, float& b) {
  if (!v.IsArray() || v.Size() != 2 || !isFiniteNumber(v[0]) || !isFiniteNumber(v[1])) return false;
  a = v[0].GetFloat();
  b = v[1].GetFloat();
  return true;
}

}  // namespace

bool jsonToFloat(const rapidjson::Value& v, float& out) {
  if (!isFiniteNumber(v)) return false;
  out = v.GetFloat();
  return true;
}

bool jsonToVec2(const rapidjson::Value& v, Vec2& out) { return jsonToPair(v, out.x, out.y); }

bool jsonToScale(const rapidjson::Value& v, Vec2& out) {
  // One number serves both axes: 1.5 gives the same result as [1.5, 1.5].
  if (isFiniteNumber(v)) {
    out = {v.GetFloat(), v.GetFloat()};
    return true;
  }
  return jsonToPair(v, out.x, out.y);
}

bool jsonToColor(const rapidjson::Value& v, Color3B& out) {
  if (!v.IsArray() || v.Size() != 3) return false;
  for (unsigned i = 0; i < 3; ++i)
    if (!isByte(v[i])) return false;
  out = {uint8_t(v[0].GetInt()), uint8_t(v[1].GetInt()), uint8_t(v[2].GetInt())};
  return true;
}

bool jsonToImage(const rapidjson::Value& v, ui::ImageReference& out) {
  if (v.IsString()) {
    out = ui::ImageReference::file(v.GetString());
    return true;
  }
  // Exactly one member is required, so an object with both "file" and "frame" is refused instead
  // of one being preferred.
  if (!v.IsObject() || v.MemberCount() != 1) return false;
  const auto& m = *v.MemberBegin();
  if (!m.value.IsString()) return false;
  std::string kind = m.name.GetString();
  if (kind == "file") out = ui::ImageReference::file(m.value.GetString());
  else if (kind == "frame") out = ui::ImageReference::frame(m.value.GetString());
  else return false;
  return true;
}

// The object and the error string are held by reference, so both must outlive this reader.
JsonFields::JsonFields(const rapidjson::Value& object, std::string where, std::string& error)
    : _object(object), _where(std::move(where)), _error(error) {}

// The checks come first because rapidjson requires an object for HasMember and an existing key for
// operator[]. The result points into the JSON document and is valid only as long as that value is.
const rapidjson::Value* jsonMember(const rapidjson::Value& object, const char* key) {
  if (!object.IsObject() || !object.HasMember(key)) return nullptr;
  return &object[key];
}

const rapidjson::Value* JsonFields::member(const char* key) const { return jsonMember(_object, key); }

bool JsonFields::has(const char* key) const { return member(key) != nullptr; }

// For "opacity" in root.children[2] the message starts with "root.children[2].opacity".
void JsonFields::fail(const char* key, const char* what) {
  if (_error.empty()) _error = _where + "." + key + " " + what;
}

void JsonFields::read(const char* key, std::string& out) {
  if (const auto* v = member(key)) {
    // Passing the length keeps text that contains a null character whole.
    if (v->IsString()) out.assign(v->GetString(), v->GetStringLength());
    else fail(key, "must be a string");
  }
}

void JsonFields::read(const char* key, bool& out) {
  if (const auto* v = member(key)) {
    if (v->IsBool()) out = v->GetBool();
    else fail(key, "must be true or false");
  }
}

void JsonFields::read(const char* key, int& out) {
  if (const auto* v = member(key)) {
    if (v->IsInt()) out = v->GetInt();
    else fail(key, "must be an integer");
  }
}

void JsonFields::read(const char* key, float& out) {
  if (const auto* v = member(key)) {
    if (isFiniteNumber(*v)) out = v->GetFloat();
    else fail(key, "must be a number");
  }
}

void JsonFields::read(const char* key, Vec2& out) {
  if (const auto* v = member(key))
    if (!jsonToVec2(*v, out)) fail(key, "must be [x, y]");
}

void JsonFields::read(const char* key, Size& out) {
  if (const auto* v = member(key)) {
    // The pair is read into a local first, so a refused size such as [10, -1] never reaches `out`.
    Vec2 pair;
    if (jsonToVec2(*v, pair) && pair.x >= 0.f && pair.y >= 0.f) out = {pair.x, pair.y};
    else fail(key, "must be [width, height], neither negative");
  }
}

void JsonFields::read(const char* key, Color3B& out) {
  if (const auto* v = member(key))
    if (!jsonToColor(*v, out)) fail(key, "must be [r, g, b] with 0..255 each");
}

void JsonFields::readByte(const char* key, uint8_t& out) {
  if (const auto* v = member(key)) {
    if (isByte(*v)) out = uint8_t(v->GetInt());
    else fail(key, "must be an integer 0..255");
  }
}

void JsonFields::readScale(const char* key, Vec2& out) {
  if (const auto* v = member(key))
    if (!jsonToScale(*v, out)) fail(key, "must be a number or [sx, sy]");
}

void JsonFields::read(const char* key, ui::ImageReference& out) {
  if (const auto* v = member(key))
    if (!jsonToImage(*v, out)) fail(key, "must be a path or {\"file\": path} or {\"frame\": name}");
}

void JsonFields::readChoice(const char* key, const char* const* choices, int& out) {
  const auto* v = member(key);
  if (!v) return;
  // A match returns from inside the loop, so an unknown name and a value that is not a string both
  // end at the fail call. With the choices "vertical" and "horizontal", the text "horizontal"
  // gives 1.
  if (v->IsString())
    for (int i = 0; choices[i]; ++i)
      if (std::string(choices[i]) == v->GetString()) {
        out = i;
        return;
      }
  fail(key, "has a value that is not one of its choices");
}

// nullptr alone does not tell an absent key from a mistyped one; ok() does, as buildList uses it.
const rapidjson::Value* JsonFields::array(const char* key) {
  const auto* v = member(key);
  if (v && !v->IsArray()) {
    fail(key, "must be an array");
    return nullptr;
  }
  return v;
}

const rapidjson::Value* JsonFields::object(const char* key) {
  const auto* v = member(key);
  if (v && !v->IsObject()) {
    fail(key, "must be an object");
    return nullptr;
  }
  return v;
}

}  // namespace eng
