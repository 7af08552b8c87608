// Value: a small variant (null, bool, int, float, double, string, dictionary, list) used by
// property lists, settings and save data. Conversions between scalar kinds are lenient
// (numbers <-> strings, non-zero -> true); asDict()/asList() on another kind give an empty container.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Value;
using ValueDict = std::map<std::string, Value>;  // ordered, so written files are stable
using ValueList = std::vector<Value>;

class Value {
 public:
  enum class Type { Null, Bool, Int, Float, Double, String, Dict, List };

  Value() = default;
  Value(bool v);
  Value(int v);
  Value(int64_t v);
  Value(float v);
  Value(double v);
  Value(const char* v);
  Value(std::string v);
  Value(ValueDict v);
  Value(ValueList v);
  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;
  ~Value();

  Type type() const { return m_type; }
  bool isNull() const { return m_type == Type::Null; }

  bool asBool() const;
  int asInt() const;
  int64_t asInt64() const;
  float asFloat() const;
  double asDouble() const;
  std::string asString() const;
  const ValueDict& asDict() const;
  const ValueList& asList() const;
  ValueDict& asDict();  // turns a non-dictionary into an empty dictionary first
  ValueList& asList();  // turns a non-list into an empty list first

  bool operator==(const Value& other) const;

 private:
  void copyFrom(const Value& other);
  void clear();

  Type m_type = Type::Null;
  union {
    bool m_bool;
    int64_t m_int = 0;
    double m_double;
  };
  std::string m_string;
  std::unique_ptr<ValueDict> m_dict;
  std::unique_ptr<ValueList> m_list;
};

}  // namespace eng
