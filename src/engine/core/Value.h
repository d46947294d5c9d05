#pragma once
// A property-list-like value: null, bool, integer, real, string, array or
// dictionary. Readers of plists and JSON produce it; content code reads it
// with the lenient as*() accessors, which convert between scalar kinds the
// way property lists are commonly written ("1", 1, 1.0 and true all read as
// a true bool; "12.5" reads as 12.5).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
 public:
  enum class Type { Null, Bool, Integer, Real, String, Vector, Map };

  Value() = default;
  Value(bool v) : _type(Type::Bool), _int(v ? 1 : 0) {}
  Value(int v) : _type(Type::Integer), _int(v) {}
  Value(int64_t v) : _type(Type::Integer), _int(v) {}
  Value(double v) : _type(Type::Real), _real(v) {}
  Value(float v) : _type(Type::Real), _real(v) {}
  Value(const char* v) : _type(Type::String), _string(v) {}
  Value(std::string v) : _type(Type::String), _string(std::move(v)) {}
  Value(ValueVector v);
  Value(ValueMap v);
  Value(const Value& o);
  Value(Value&& o) noexcept;
  Value& operator=(const Value& o);
  Value& operator=(Value&& o) noexcept;
  ~Value();

  Type getType() const { return _type; }
  bool isNull() const { return _type == Type::Null; }

  bool asBool() const;
  int asInt() const;
  int64_t asInt64() const;
  float asFloat() const;
  double asDouble() const;
  std::string asString() const;
  // Empty containers for values of another type.
  const ValueVector& asValueVector() const;
  const ValueMap& asValueMap() const;
  ValueVector& asValueVector();
  ValueMap& asValueMap();

  bool operator==(const Value& o) const;

 private:
  Type _type = Type::Null;
  int64_t _int = 0;
  double _real = 0.0;
  std::string _string;
  // Boxed so that the class stays small and the recursion is legal.
  ValueVector* _vector = nullptr;
  ValueMap* _map = nullptr;
};

// Lookup helpers for dictionaries; an absent key reads as a null Value.
const Value& valueAt(const ValueMap& map, const std::string& key);
bool hasKey(const ValueMap& map, const std::string& key);

}  // namespace eng
