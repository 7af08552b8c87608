/*
 * Stores one value of a varying type and converts it on reading. m_type says which member holds
 * the payload: scalars sit inline, and dictionaries and lists are owned through unique_ptr, so
 * copies are deep. The const readers convert without changing the value and fall back to zero,
 * false or empty, while the non-const asDict() and asList() turn the value into that container,
 * dropping what it held.
 */
#include "engine/base/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace eng {

namespace {
const ValueDict kEmptyDict;
const ValueList kEmptyList;

// Tries 1 to 8 significant digits and returns the first text that reads back as the same float, so
// 0.1f gives "0.1"; nine digits are enough for any finite float. NaN equals nothing, so it reaches
// the last format.
std::string formatFloat(float v) {
  for (int precision = 1; precision < 9; ++precision) {
    char shorter[40];
    std::snprintf(shorter, sizeof shorter, "%.*g", precision, static_cast<double>(v));
    if (std::strtof(shorter, nullptr) == v) return shorter;
  }
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
  return buffer;
}

std::string formatDouble(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  // Prefer the shortest text that reads back to the same number.
  for (int precision = 1; precision < 17; ++precision) {
    char shorter[40];
    std::snprintf(shorter, sizeof shorter, "%.*g", precision, v);
    if (std::strtod(shorter, nullptr) == v) return shorter;
  }
  return buffer;
}

int64_t clampToInt64(double v) {
  if (std::isnan(v)) return 0;
  // The bound is 2^63, one above the largest int64_t; casting a double at or past it would be
  // undefined, so it is clamped first.
  if (v >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (v <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}
}  // namespace

Value::Value(bool v) : m_type(Type::Bool), m_bool(v) {}
Value::Value(int v) : m_type(Type::Int), m_int(v) {}
Value::Value(int64_t v) : m_type(Type::Int), m_int(v) {}
Value::Value(float v) : m_type(Type::Float), m_double(v) {}
Value::Value(double v) : m_type(Type::Double), m_double(v) {}
Value::Value(const char* v) : m_type(Type::String), m_string(v ? v : "") {}
Value::Value(std::string v) : m_type(Type::String), m_string(std::move(v)) {}
Value::Value(ValueDict v) : m_type(Type::Dict), m_dict(std::make_unique<ValueDict>(std::move(v))) {}
Value::Value(ValueList v) : m_type(Type::List), m_list(std::make_unique<ValueList>(std::move(v))) {}

Value::Value(const Value& other) { copyFrom(other); }

Value::Value(Value&& other) noexcept
    : m_type(other.m_type),
      m_string(std::move(other.m_string)),
      m_dict(std::move(other.m_dict)),
      m_list(std::move(other.m_list)) {
  // The one scalar copied here is m_int, so m_bool and m_double carry over only if they share its
  // storage.
  m_int = other.m_int;
  other.m_type = Type::Null;
}

Value& Value::operator=(const Value& other) {
  if (this != &other) {
    // Copying first keeps other intact when it lives inside this value's own list or dictionary,
    // as in v = v.asList()[0].
    Value copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Value& Value::operator=(Value&& other) noexcept {
  if (this != &other) {
    m_type = other.m_type;
    m_int = other.m_int;
    m_string = std::move(other.m_string);
    m_dict = std::move(other.m_dict);
    m_list = std::move(other.m_list);
    other.m_type = Type::Null;
  }
  return *this;
}

Value::~Value() = default;

void Value::copyFrom(const Value& other) {
  m_type = other.m_type;
  m_int = other.m_int;
  m_string = other.m_string;
  // Copies the whole nested tree. A container already held here is not reset when other has none,
  // so start from a fresh value.
  if (other.m_dict) m_dict = std::make_unique<ValueDict>(*other.m_dict);
  if (other.m_list) m_list = std::make_unique<ValueList>(*other.m_list);
}

void Value::clear() {
  m_type = Type::Null;
  m_int = 0;
  m_string.clear();
  m_dict.reset();
  m_list.reset();
}

bool Value::asBool() const {
  switch (m_type) {
    case Type::Bool: return m_bool;
    case Type::Int: return m_int != 0;
    case Type::Float:
    case Type::Double: return m_double != 0.0;
    case Type::String:
      // Other text counts by its leading number: "2" is true, "0" and "abc" are false.
      return m_string == "true" || m_string == "yes" || std::strtod(m_string.c_str(), nullptr) != 0.0;
    default: return false;
  }
}

int Value::asInt() const {
  const int64_t v = asInt64();
  // Saturates instead of wrapping: 3000000000 becomes 2147483647.
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

int64_t Value::asInt64() const {
  switch (m_type) {
    case Type::Bool: return m_bool ? 1 : 0;
    case Type::Int: return m_int;
    case Type::Float:
    case Type::Double: return clampToInt64(m_double);
    case Type::String: {
      char* end = nullptr;
      const long long v = std::strtoll(m_string.c_str(), &end, 10);
      // strtoll stops at the dot in "3.9", so the text is read again as a double and truncated to
      // 3.
      if (end && *end == '.') return clampToInt64(std::strtod(m_string.c_str(), nullptr));
      return v;
    }
    default: return 0;
  }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

double Value::asDouble() const {
  switch (m_type) {
    case Type::Bool: return m_bool ? 1.0 : 0.0;
    case Type::Int: return static_cast<double>(m_int);
    case Type::Float:
    case Type::Double: return m_double;
    case Type::String: return std::strtod(m_string.c_str(), nullptr);
    default: return 0.0;
  }
}

std::string Value::asString() const {
  switch (m_type) {
    case Type::Bool: return m_bool ? "true" : "false";
    case Type::Int: return std::to_string(m_int);
    // Narrowed back to float first; as a double, 0.1f would print as 0.10000000149011612.
    case Type::Float: return formatFloat(static_cast<float>(m_double));
    case Type::Double: return formatDouble(m_double);
    case Type::String: return m_string;
    default: return "";
  }
}

const ValueDict& Value::asDict() const { return m_dict ? *m_dict : kEmptyDict; }
const ValueList& Value::asList() const { return m_list ? *m_list : kEmptyList; }

ValueDict& Value::asDict() {
  // Anything but a dictionary is cleared first, so calling this on a string loses its text.
  if (m_type != Type::Dict) {
    clear();
    m_type = Type::Dict;
    m_dict = std::make_unique<ValueDict>();
  }
  return *m_dict;
}

ValueList& Value::asList() {
  if (m_type != Type::List) {
    clear();
    m_type = Type::List;
    m_list = std::make_unique<ValueList>();
  }
  return *m_list;
}

bool Value::operator==(const Value& other) const {
  // No conversion between types: Int 1 differs from Double 1.0, and a Float differs from an equal
  // Double.
  if (m_type != other.m_type) return false;
  switch (m_type) {
    case Type::Null: return true;
    case Type::Bool: return m_bool == other.m_bool;
    case Type::Int: return m_int == other.m_int;
    case Type::Float:
    case Type::Double: return m_double == other.m_double;
    case Type::String: return m_string == other.m_string;
    case Type::Dict: return asDict() == other.asDict();
    case Type::List: return asList() == other.asList();
  }
  return false;
}

}  // namespace eng
