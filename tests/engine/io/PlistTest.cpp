// Property-list text: the exact form we write, round trips, and malformed input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace eng {
namespace {

// Collects log lines for as long as it lives. The sink holds a pointer to this object, so the
// destructor has to take it out; its body runs before `lines` is destroyed, and no later log call
// can reach a dead vector.
class LogCapture {
 public:
  LogCapture() { setLogSink([this](const std::string& line) { lines.push_back(line); }); }
  ~LogCapture() { setLogSink(nullptr); }
  std::vector<std::string> lines;
};

TEST(Plist, WritesApplesFormWithDistinctKinds) {
  const ValueDict dict{{"b", Value(true)}, {"i", Value(3)}, {"r", Value(0.5f)}, {"s", Value("a<b")},
                       {"l", Value(ValueList{Value(false)})}};
  // The entries come out in key order, b, i, l, r, s, although "l" was given last. The text is
  // compared whole, so a change to indentation, to the space in `<true />` or to the header fails
  // here. 0.5f is exact in binary, so its text has no stray digits.
  EXPECT_EQ(Files::plistToString(dict),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">\n"
            "\t<dict>\n"
            "\t\t<key>b</key>\n\t\t<true />\n"
            "\t\t<key>i</key>\n\t\t<integer>3</integer>\n"
            "\t\t<key>l</key>\n\t\t<array>\n\t\t\t<false />\n\t\t</array>\n"
            "\t\t<key>r</key>\n\t\t<real>0.5</real>\n"
            "\t\t<key>s</key>\n\t\t<string>a&lt;b</string>\n"
            "\t</dict>\n"
            "</plist>\n");
}

TEST(Plist, RoundTripsEveryKindAndArrays) {
  // "cr" is here because an XML parser turns a raw \r\n into \n, so the writer has to put the
  // carriage return in a form that survives parsing. 1e-300 is too small for a float and shows
  // that reals keep double range. The inner list holds 1 and "1", which must stay an integer and a
  // string.
  const ValueDict dict{{"t", Value(true)},      {"f", Value(false)},
                       {"n", Value(-123456789)}, {"d", Value(1e-300)},
                       {"s", Value("")},         {"cr", Value("a\r\nb")},
                       {"nested", Value(ValueDict{{"x", Value(ValueList{Value(1), Value("1")})}})}};
  const ValueDict back = Files::plistFromString(Files::plistToString(dict));
  EXPECT_EQ(back, (ValueDict{{"t", Value(true)},
                             {"f", Value(false)},
                             {"n", Value(int64_t{-123456789})},
                             {"d", Value(1e-300)},
                             {"s", Value("")},
                             {"cr", Value("a\r\nb")},
                             {"nested", Value(ValueDict{{"x", Value(ValueList{Value(1), Value("1")})}})}}));
  const ValueList list{Value("a"), Value(2)};
  EXPECT_EQ(Files::plistArrayFromString(Files::plistArrayToString(list)), list);
}

TEST(Plist, ReadsDatesAndDataAsTextAndSkipsComments) {
  const ValueDict dict = Files::plistFromString(
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><!-- note -->"
      "<key>when</key><date>2024-01-02T03:04:05Z</date>"
      "<key>blob</key><data>\n  AAEC\n  Aw==\n</data></dict></plist>");
  // A date stays as it was written. Data isn't decoded: only the white space goes, so the lines
  // "AAEC" and "Aw==" join into "AAECAw==".
  EXPECT_EQ(dict.at("when").asString(), "2024-01-02T03:04:05Z");
  EXPECT_EQ(dict.at("blob").asString(), "AAECAw==");
}

struct BadInput {
  // Becomes the last part of the test's name, so it must be unique in the table and hold just
  // letters, digits or underscores.
  const char* name;
  std::string xml;
  // The part of the message after the prefix that all rows share; the test adds that prefix.
  std::string logLine;
};

// Builds well-formed XML with `depth` arrays inside one dictionary, so that depth is all a reader
// can object to. nested(2) gives a key k whose value is an array holding an empty array; the
// dictionary itself is one more level.
std::string nested(int depth) {
  std::string xml = "<plist><dict><key>k</key>";
  for (int i = 0; i < depth; ++i) xml += "<array>";
  for (int i = 0; i < depth; ++i) xml += "</array>";
  return xml + "</dict></plist>";
}

class MalformedPlist : public ::testing::TestWithParam<BadInput> {};

TEST_P(MalformedPlist, GivesAnEmptyMapAndOneLogLine) {
  LogCapture capture;
  // An error discards the whole result: rows such as BadInteger have a good key before the fault,
  // and still nothing of the map is returned.
  EXPECT_TRUE(Files::plistFromString(GetParam().xml).empty());
  // Comparing whole vectors also fails on a second line, so an error found deep down must not be
  // logged again on the way out.
  EXPECT_EQ(capture.lines, std::vector<std::string>{"Files: bad property list (text): " + GetParam().logLine});
}

// Ends just after a key, so a row that uses it supplies the value and the closing tags.
// "Truncated" leaves the tags out on purpose.
const std::string kHead = "<plist version=\"1.0\"><dict><key>k</key>";
// HugeInteger has 20 digits while the largest int64_t, 9223372036854775807, has 19, so it is
// well-formed but out of range, which has its own message. VeryDeep needs the depth limit to act
// before recursion over 200000 levels could exhaust the stack. In TooLarge the string alone fills
// kMaxPlistBytes, and the tags around it take the text over.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedPlist,
    ::testing::Values(
        BadInput{"NotXml", "this is not xml", "not XML (No document element found)"},
        BadInput{"Truncated", kHead + "<integer>1", "not XML (Start-end tags mismatch)"},
        BadInput{"WrongRoot", "<dict></dict>", "no <plist> root"},
        BadInput{"ArrayRoot", "<plist><array/></plist>", "root is not <dict>"},
        BadInput{"TwoRoots", "<plist><dict/><dict/></plist>", "<plist> must hold one value"},
        BadInput{"UnknownElement", kHead + "<float>1</float></dict></plist>", "unknown element <float>"},
        BadInput{"BadInteger", kHead + "<integer>12a</integer></dict></plist>", "bad <integer> text \"12a\""},
        BadInput{"HugeInteger", kHead + "<integer>99999999999999999999</integer></dict></plist>",
                 "<integer> out of range \"99999999999999999999\""},
        BadInput{"BadReal", kHead + "<real>one</real></dict></plist>", "bad <real> text \"one\""},
        BadInput{"KeyWithoutValue", "<plist><dict><key>k</key></dict></plist>", "<key> without a value"},
        BadInput{"ValueWithoutKey", "<plist><dict><string>v</string></dict></plist>", "<string> where <key> belongs"},
        BadInput{"TextInDict", "<plist><dict>stray<key>k</key><true/></dict></plist>", "text inside <dict>"},
        BadInput{"ElementInString", kHead + "<string><b/></string></dict></plist>", "element <b> inside <string>"},
        BadInput{"TooDeep", nested(Files::kMaxPlistDepth + 1), "nesting too deep"},
        BadInput{"VeryDeep", nested(200000), "nesting too deep"},
        BadInput{"TooLarge", kHead + "<string>" + std::string(Files::kMaxPlistBytes, 'x') + "</string></dict></plist>",
                 "too large"}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys lose their control characters on the way out; two keys that then read the same must not
// both be written (the second would win on reading), and the written order must be the read order.
TEST(Plist, KeysThatCleanAlikeAreWrittenOnceInOrder) {
  const ValueDict dict{{"PlayerName", Value("mine")},
                       {"PlayerName\x01", Value("forged")},
                       {"\x02r", Value("")},
                       {"\x03r", Value("x")},
                       {"o", Value("")}};
  const std::string text = Files::plistToString(dict);
  size_t names = 0;
  for (size_t at = text.find("<key>PlayerName</key>"); at != std::string::npos;
       at = text.find("<key>PlayerName</key>", at + 1))
    ++names;
  EXPECT_EQ(names, 1u);
  const ValueDict back = Files::plistFromString(text);
  EXPECT_EQ(back, (ValueDict{{"PlayerName", Value("mine")}, {"o", Value("")}, {"r", Value("")}}));
  EXPECT_EQ(Files::plistToString(back), text);
}

// The counterpart of TooDeep: with the dictionary, kMaxPlistDepth - 2 arrays make kMaxPlistDepth -
// 1 nested containers, which must be accepted. The size is 1 because the outer map holds just the
// key k.
TEST(Plist, DeepButAllowedNestingParses) {
  EXPECT_EQ(Files::plistFromString(nested(Files::kMaxPlistDepth - 2)).size(), 1u);
}

}  // namespace
}  // namespace eng
