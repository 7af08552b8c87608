// Value kinds and the conversions between them.
#include <gtest/gtest.h>

#include "engine/base/Value.h"

namespace eng {
namespace {

// The tests pin down how a Value keeps its kind, converts between scalars and copies its
// containers. The kind counts in comparisons, so an int 1 equals neither true nor 1.0, while the
// as-methods convert from one kind to another. The conversion table feeds one parameterised test,
// which checks four conversions for each row.
TEST(Value, KindsStayApart) {
  EXPECT_EQ(Value().type(), Value::Type::Null);
  EXPECT_EQ(Value(true).type(), Value::Type::Bool);
  EXPECT_EQ(Value(3).type(), Value::Type::Int);
  EXPECT_EQ(Value(int64_t{1} << 40).asInt64(), int64_t{1} << 40);
  EXPECT_EQ(Value(1.5f).type(), Value::Type::Float);
  EXPECT_EQ(Value(1.5).type(), Value::Type::Double);
  EXPECT_EQ(Value("text").type(), Value::Type::String);  // not a bool
  EXPECT_EQ(Value(ValueDict{}).type(), Value::Type::Dict);
  EXPECT_EQ(Value(ValueList{}).type(), Value::Type::List);
  EXPECT_NE(Value(1), Value(true));
  EXPECT_NE(Value(1), Value(1.0));
}

struct Conversion {
  Value value;
  bool asBool;
  int asInt;
  double asDouble;
  std::string asString;
};

class Converts : public ::testing::TestWithParam<Conversion> {};

TEST_P(Converts, BetweenScalarKinds) {
  const Conversion& c = GetParam();
  EXPECT_EQ(c.value.asBool(), c.asBool);
  EXPECT_EQ(c.value.asInt(), c.asInt);
  EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
  EXPECT_EQ(c.value.asString(), c.asString);
}

// Fractions are dropped (2.75 gives 2), and an int64 too large for int is clamped: 1 << 40 gives
// 2147483647. Strings are parsed as numbers, so "abc" and "true" both give 0, yet "true" is still
// true as a bool.
INSTANTIATE_TEST_SUITE_P(
    Table, Converts,
    ::testing::Values(Conversion{Value(), false, 0, 0.0, ""}, Conversion{Value(true), true, 1, 1.0, "true"},
                      Conversion{Value(-7), true, -7, -7.0, "-7"}, Conversion{Value(0.1f), true, 0, 0.1f, "0.1"},
                      Conversion{Value(2.75), true, 2, 2.75, "2.75"}, Conversion{Value("12"), true, 12, 12.0, "12"},
                      Conversion{Value("3.9"), true, 3, 3.9, "3.9"}, Conversion{Value("abc"), false, 0, 0.0, "abc"},
                      Conversion{Value("true"), true, 0, 0.0, "true"},
                      Conversion{Value(int64_t{1} << 40), true, 2147483647, 1099511627776.0, "1099511627776"}));

TEST(Value, ContainersCopyDeeplyAndCompareByContent) {
  ValueDict inner{{"n", Value(1)}};
  Value original(ValueDict{{"list", Value(ValueList{Value(1), Value("two"), Value(inner)})}});
  Value copy = original;
  copy.asDict()["list"].asList().push_back(Value(3.0));
  // The nested list in copy now has 4 elements while the one in original keeps 3, so the copy
  // shares no inner container.
  EXPECT_EQ(original.asDict().at("list").asList().size(), 3u);
  EXPECT_NE(copy, original);
  copy.asDict()["list"].asList().pop_back();
  EXPECT_EQ(copy, original);
  const Value scalar(5);
  EXPECT_TRUE(scalar.asDict().empty());  // wrong kind: an empty view
  EXPECT_TRUE(scalar.asList().empty());
}

}  // namespace
}  // namespace eng
