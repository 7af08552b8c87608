// Interoperability with Python's plistlib: it reads what we write and we read what it writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/io/Files.h"
#include "engine/base/Context.h"
#include "support/TestSetting.h"

namespace eng {
namespace {

// The same values as EXPECTED in plist_peer.py.
ValueDict expected() {
  // The values sit where kinds and text are easily lost. 1 << 40 is 1099511627776, beyond 32 bits;
  // 1.0 / 3.0 needs enough digits to read back as the same double; 2.0 must not turn into an
  // integer. The name mixes characters XML has to escape with UTF-8 sequences of two and three
  // bytes. The empty list and dictionary inside "list" check that containers without children
  // survive.
  return ValueDict{
      {"flag_on", Value(true)},
      {"flag_off", Value(false)},
      {"count", Value(42)},
      {"negative", Value(-7)},
      {"big", Value(int64_t{1} << 40)},
      {"ratio", Value(0.25)},
      {"third", Value(1.0 / 3.0)},
      {"whole_real", Value(2.0)},
      {"name", Value("Wobble & <Parade> \xc3\xa9\xe4\xb8\xad")},
      {"empty", Value("")},
      {"spaces", Value("  padded  ")},
      {"list", Value(ValueList{Value(1), Value("two"), Value(3.5), Value(false), Value(ValueList{}),
                               Value(ValueDict{})})},
      {"nested", Value(ValueDict{{"inner", Value(ValueDict{{"deep", Value(ValueList{Value(ValueDict{
                                                                       {"k", Value("v")}})})}})}})},
  };
}

class PlistPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    command = TestPython() + " " + TestSetting("WP_PLIST_PEER", WP_SOURCE_DIR "/tests/engine/io/plist_peer.py");
    dir = std::filesystem::temp_directory_path() / ("wp_plist_peer_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string command;
  std::filesystem::path dir;
};

TEST_F(PlistPeer, PythonReadsWhatWeWrite) {
  const std::string path = (dir / "ours.plist").string();
  ASSERT_TRUE(context().files().writePlist(expected(), path));
  // The exit status of the Python script is the verdict: zero means that it accepted the file.
  EXPECT_EQ(std::system((command + " check " + path).c_str()), 0);
}

TEST_F(PlistPeer, WeReadWhatPythonWrites) {
  const std::string path = (dir / "theirs.plist").string();
  ASSERT_EQ(std::system((command + " write " + path).c_str()), 0);
  const ValueDict got = context().files().readPlist(path);
  EXPECT_EQ(got, expected());
  // The kinds are checked apart from the equality above, so the test doesn't depend on how Value
  // compares an integer with a real.
  EXPECT_EQ(got.at("big").type(), Value::Type::Int);
  EXPECT_EQ(got.at("whole_real").type(), Value::Type::Double);
}

// Text XML 1.0 cannot hold (a control character typed into a name, bytes that are not UTF-8) must
// never make the file unreadable to other readers.
TEST_F(PlistPeer, AwkwardTextStaysWellFormedXml) {
  // The literals are split because a hex escape takes in every hex digit after it: "\x01e" would
  // be one escape, not a control character and an 'e'. The length 7 counts b, e, \x01, e, \x1b, p
  // and the final zero byte, which a plain C string would lose.
  const ValueDict awkward{
      {"control", Value(std::string("be\x01" "e\x1b" "p\x00", 7))},
      {"broken", Value("ab\xff\xfe" "c")},
      {"truncated", Value("x\xe4\xb8")},
      {"keys\xc3\xa9\x02", Value("tab\tand\nline")},
      {"emoji", Value("\xf0\x9f\xa6\x8a")},
  };
  const std::string path = (dir / "awkward.plist").string();
  ASSERT_TRUE(eng::context().files().writePlist(awkward, path));
  EXPECT_EQ(std::system((command + " check-awkward " + path).c_str()), 0);
  const ValueDict got = eng::context().files().readPlist(path);
  // Control characters are dropped without a substitute, leaving b, e, e, p.
  EXPECT_EQ(got.at("control").asString(), "beep");
  // Each of the two invalid bytes becomes its own U+FFFD, which is ef bf bd in UTF-8.
  EXPECT_EQ(got.at("broken").asString(), "ab\xef\xbf\xbd\xef\xbf\xbd" "c");
  // Keys are cleaned as values are: the \x02 is gone, so a lookup has to use the cleaned key.
  EXPECT_EQ(got.count("keys\xc3\xa9"), 1u);
}

}  // namespace
}  // namespace eng
