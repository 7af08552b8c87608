// The platform where SDL cannot be opened (CTest puts a file that is no library first on the search
// path): a run refuses to start, says why, and never launches the game.
#include "engine/base/Log.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct CountingDelegate : eng::ApplicationDelegate {
  int launches = 0;
  bool applicationDidFinishLaunching() override { return ++launches > 0; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

TEST(PlatformWithoutSdl, RefusesToStartAndSaysWhy) {
  const auto dir = std::filesystem::temp_directory_path() / "wp_platform_without_sdl";
  std::vector<std::string> log;
  eng::setLogSink([&log](const std::string& line) { log.push_back(line); });
  CountingDelegate delegate;
  const char* argv[] = {"test", "--headless", "--frames", "2", "--writable-dir", dir.c_str()};
  eng::prepareGraphics(eng::RunOptions::parse(6, argv));  // does nothing, quietly
  EXPECT_NE(0, eng::runApplication(delegate, eng::RunOptions::parse(6, argv)));
  eng::setLogSink(nullptr);
  EXPECT_EQ(0, delegate.launches);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(0u, log[0].find("Cannot open a window: SDL is not available (")) << log[0];
  EXPECT_NE(std::string::npos, log[0].find("libSDL2-2.0.so.0")) << log[0];
  EXPECT_EQ("Desktop Linux", eng::context().application().deviceModel());
  std::filesystem::remove_all(dir);
}

}  // namespace
