// Shared set-up for render tests: a scratch folder as resource root, captured log lines, clean caches.
#pragma once

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace rendertest {

// Gives a test its own empty temporary folder as resource root, empties the engine's caches and
// collects log lines in m_log. It works on the current eng::context(), which must exist before
// SetUp(). Derived fixtures call the base SetUp() first and the base TearDown() last, and use the
// static helpers to make image bytes for write().
class ScratchTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_dir = std::filesystem::temp_directory_path() /
            (std::string("wp_render_") + info->test_suite_name() + "_" + info->name());
    // A run that was cut short may have left files behind.
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    eng::context().files().setResourceRoot(m_dir.string());
    eng::context().files().setSearchPaths({});
    // Tests reuse file names such as white.png in different folders, so a remembered lookup could
    // lead to the folder of an earlier test.
    eng::context().files().purgeCachedEntries();
    eng::context().frames().removeAllFrames();
    eng::context().textures().removeAllTextures();
    eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture and must be gone before the fixture is.
    eng::setLogSink(nullptr);
    eng::context().frames().removeAllFrames();
    eng::context().textures().removeAllTextures();
    std::filesystem::remove_all(m_dir);
  }
  std::string path(const std::string& name) const { return (m_dir / name).string(); }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    eng::context().files().writeBytes(path(name), bytes.data(), bytes.size());
  }
  void writeText(const std::string& name, const std::string& text) const {
    eng::context().files().writeText(path(name), text);
  }
  static eng::Image solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    eng::Image image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, a});
    return image;
  }
  static std::vector<uint8_t> png(const eng::Image& image) {
    std::vector<uint8_t> out;
    std::string error;
    image.encodePng(true, out, error);
    return out;
  }

  std::filesystem::path m_dir;
  std::vector<std::string> m_log;
};

}  // namespace rendertest
