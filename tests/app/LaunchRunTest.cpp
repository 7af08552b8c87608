// Runs the real game executable headless and looks at its last frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "engine/render/Image.h"
#include "support/TestSetting.h"

namespace fs = std::filesystem;

namespace {

class LaunchRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strExe = TestSetting("WP_GAME_EXE", WP_GAME_EXE_BUILT);
        m_dir = fs::temp_directory_path() / ("wp_run_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The last frame of a headless run of nFrames frames at the given size.
    eng::Image Run(int nFrames, const char* pszWindow)
    {
        // Two runs with the same frame count share one file name; that is fine because the earlier
        // picture is already decoded into memory when the later run overwrites it.
        const fs::path shot = m_dir / ("frame" + std::to_string(nFrames) + ".png");
        // The single quotes keep a path with spaces together as one shell argument.
        const std::string strCommand = "'" + m_strExe + "' --headless --frames " + std::to_string(nFrames) +
                                       " --window " + pszWindow + " --writable-dir '" + (m_dir / "files").string() +
                                       "' --screenshot '" + shot.string() + "' > /dev/null 2>&1";
        // EXPECT is used because a function that returns a value cannot hold a fatal ASSERT.
        EXPECT_EQ(std::system(strCommand.c_str()), 0) << strCommand;
        std::ifstream file(shot, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        eng::Image image;
        std::string strError;
        EXPECT_TRUE(image.decodePng(bytes.data(), bytes.size(), strError)) << strError;
        return image;
    }
    // Takes the largest red, green or blue byte and skips alpha, so 0 means a wholly black
    // picture. An image without pixels also gives 0, which is why the test checks the size first.
    static int Brightest(const eng::Image& image)
    {
        int nMax = 0;
        for (size_t i = 0; i < image.rgba.size(); i += 4)
            nMax = std::max({nMax, int(image.rgba[i]), int(image.rgba[i + 1]), int(image.rgba[i + 2])});
        return nMax;
    }

    std::string m_strExe;
    fs::path m_dir;
};

TEST_F(LaunchRunTest, BootsBehindBlackAndFadesIntoTheGameScene)
{
    const eng::Image black = Run(3, "640x960");
    ASSERT_EQ(black.width, 640);
    ASSERT_EQ(black.height, 960);
    EXPECT_EQ(Brightest(black), 0) << "the cover is up while the game scene loads";

    const eng::Image title = Run(60, "640x960");
    EXPECT_GT(Brightest(title), 200);
    EXPECT_TRUE(fs::is_directory(m_dir / "cache" / "screen_shot")) << "the cache lies beside the writable folder";

    const eng::Image tall = Run(60, "720x1280");
    EXPECT_EQ(tall.width, 720);
    EXPECT_EQ(tall.height, 1280);
    EXPECT_GT(Brightest(tall), 200);
}

}  // namespace
