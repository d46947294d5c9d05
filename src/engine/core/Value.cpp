/*
 * Holds the copy, move, conversion and comparison code of a tagged value. A value owns its vector
 * or map on the heap, so copies are deep, and moves hand the pointer over and leave the source
 * null. The const accessors convert leniently and fall back to false, zero, empty text or a shared
 * empty container, while the non-const container accessors first turn a value of another type into
 * an empty container.
 */
#include "engine/core/Value.h"

#include <cstdlib>
#include <cstdio>
#include <cmath>

namespace eng {

namespace {
// Shared results for reads that find nothing, so that the const accessors and valueAt can return
// references.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const Value kNullValue;

// Text is true unless it is empty or one of these exact spellings, so "0.0" reads as true.
bool stringAsBool(const std::string& s) {
  return !(s.empty() || s == "0" || s == "false" || s == "NO" || s == "no" || s == "FALSE");
}
}  // namespace

Value::Value(ValueVector v) : _type(Type::Vector), _vector(new ValueVector(std::move(v))) {}
Value::Value(ValueMap v) : _type(Type::Map), _map(new ValueMap(std::move(v))) {}

Value::Value(const Value& o)
    : _type(o._type), _int(o._int), _real(o._real), _string(o._string),
      _vector(o._vector ? new ValueVector(*o._vector) : nullptr),
      _map(o._map ? new ValueMap(*o._map) : nullptr) {}

Value::Value(Value&& o) noexcept
    : _type(o._type), _int(o._int), _real(o._real), _string(std::move(o._string)),
      _vector(o._vector), _map(o._map) {
  // The source must let go of its pointers, or both destructors would delete the same container.
  o._type = Type::Null;
  o._vector = nullptr;
  o._map = nullptr;
}

Value& Value::operator=(const Value& o) {
  if (this != &o) {
    // Copying before anything is released leaves this value unchanged if the copy throws, and lets
    // a value be assigned from an element of its own container.
    Value copy(o);
    *this = std::move(copy);
  }
  return *this;
}

Value& Value::operator=(Value&& o) noexcept {
  if (this != &o) {
    delete _vector;
    delete _map;
    _type = o._type;
    _int = o._int;
    _real = o._real;
    _string = std::move(o._string);
    _vector = o._vector;
    _map = o._map;
    o._type = Type::Null;
    o._vector = nullptr;
    o._map = nullptr;
  }
  return *this;
}

Value::~Value() {
  delete _vector;
  delete _map;
}

bool Value::asBool() const {
  switch (_type) {
    case Type::Bool:
    case Type::Integer: return _int != 0;
    case Type::Real: return _real != 0.0;
    case Type::String: return stringAsBool(_string);
    default: return false;
  }
}

int64_t Value::asInt64() const {
  switch (_type) {
    case Type::Bool:
    case Type::Integer: return _int;
    case Type::Real:
      // The bound stays just below the int64_t limit of about 9.22e18, past which the cast is
      // undefined. Values inside it are cut toward zero.
      if (!std::isfinite(_real) || std::fabs(_real) > 9.2e18) return 0;
      return static_cast<int64_t>(_real);
    // Reads the leading whole number: "12.5" gives 12, and text without one gives 0.
    case Type::String: return std::strtoll(_string.c_str(), nullptr, 10);
    default: return 0;
  }
}

int Value::asInt() const {
  // Strings are read as reals here, so "1e3" gives 1000, where asInt64 stops at the 1.
  if (_type == Type::String) {
    double d = std::strtod(_string.c_str(), nullptr);
    if (!std::isfinite(d) || std::fabs(d) > 2.1e9) return 0;
    return static_cast<int>(d);
  }
  int64_t v = asInt64();
  // A number that does not fit becomes 0 instead of wrapping.
  if (v > INT32_MAX || v < INT32_MIN) return 0;
  return static_cast<int>(v);
}

double Value::asDouble() const {
  switch (_type) {
    case Type::Bool:
    case Type::Integer: return static_cast<double>(_int);
    case Type::Real: return _real;
    case Type::String: return std::strtod(_string.c_str(), nullptr);
    default: return 0.0;
  }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

std::string Value::asString() const {
  char buffer[64];
  switch (_type) {
    case Type::String: return _string;
    case Type::Bool: return _int ? "true" : "false";
    case Type::Integer:
      std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(_int));
      return buffer;
    case Type::Real:
      // Seventeen significant digits are enough to read the same double back; 0.1 prints as
      // 0.10000000000000001.
      std::snprintf(buffer, sizeof buffer, "%.17g", _real);
      return buffer;
    default: return "";
  }
}

const ValueVector& Value::asValueVector() const { return _vector ? *_vector : kEmptyVector; }
const ValueMap& Value::asValueMap() const { return _map ? *_map : kEmptyMap; }

ValueVector& Value::asValueVector() {
  // A value of another type loses what it held, so a mere look should use the const overload.
  if (!_vector) *this = Value(ValueVector{});
  return *_vector;
}

ValueMap& Value::asValueMap() {
  if (!_map) *this = Value(ValueMap{});
  return *_map;
}

bool Value::operator==(const Value& o) const {
  // No conversion takes place: Integer 1 and Real 1.0 differ, though both read as 1.
  if (_type != o._type) return false;
  switch (_type) {
    case Type::Null: return true;
    case Type::Bool:
    case Type::Integer: return _int == o._int;
    case Type::Real: return _real == o._real;
    case Type::String: return _string == o._string;
    case Type::Vector: return *_vector == *o._vector;
    case Type::Map: return *_map == *o._map;
  }
  return false;
}

// The result refers into the map or to the shared null value, so it must not be used after its
// entry is erased.
const Value& valueAt(const ValueMap& map, const std::string& key) {
  auto it = map.find(key);
  return it == map.end() ? kNullValue : it->second;
}

bool hasKey(const ValueMap& map, const std::string& key) { return map.count(key) != 0; }

}  // namespace eng
