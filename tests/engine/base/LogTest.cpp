// The log writes one exact line per call to the installed sink.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace eng {
namespace {

TEST(Log, SinkReceivesExactLines) {
  std::vector<std::string> lines;
  setLogSink([&](const std::string& line) { lines.push_back(line); });
  log("Score %d of %s", 12, "twelve");
  log("ends with a newline\n");
  log("%s", std::string(3000, 'x').c_str());
  setLogSink(nullptr);
  log("to stderr, not to the old sink");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Score 12 of twelve");
  EXPECT_EQ(lines[1], "ends with a newline");
  EXPECT_EQ(lines[2].size(), 3000u);
}

}  // namespace
}  // namespace eng
