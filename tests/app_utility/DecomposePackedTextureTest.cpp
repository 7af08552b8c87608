// Cuts a real sprite sheet into one PNG per frame while the application runs headless.

#include "app/Utility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/platform/Application.h"
#include "engine/platform/RunOptions.h"
#include "engine/render/Image.h"

namespace
{
// Sheet pixels, 4 x 2, rows from the top: a red 2 x 2 frame on the left, a half-transparent
// blue one with a clear corner on the right.
const std::vector<uint8_t> s_vecSheetPixels = {
    255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 128, 0, 0, 255, 0,
    255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 128, 0, 0, 255, 128,
};

// Describes an unrotated, untrimmed 2 x 2 frame, so the rectangle in the sheet is the one thing
// that differs between entries.
eng::ValueDict FrameEntry(const char* szRect)
{
    return {{"frame", eng::Value(szRect)},
            {"offset", eng::Value("{0,0}")},
            {"rotated", eng::Value(false)},
            {"sourceSize", eng::Value("{2,2}")},
            {"sourceColorRect", eng::Value("{{0,0},{2,2}}")}};
}

// Calls the cutter from the launch callback, when the engine is up and can draw. The log lines are
// kept in the delegate, so the test can compare them after the run has ended.
class CDecomposeDelegate : public eng::ApplicationDelegate
{
public:
    explicit CDecomposeDelegate(std::string strPlist) : m_strPlist(std::move(strPlist)) {}

    bool applicationDidFinishLaunching() override
    {
        // The sink holds a pointer to this delegate, so it is removed right after the call. That
        // also limits the record to lines logged by the cutter.
        eng::setLogSink([this](const std::string& strLine) { m_vecLog.push_back(strLine); });
        DecomposePackedTexture(m_strPlist);
        eng::setLogSink(nullptr);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    std::string m_strPlist;
    std::vector<std::string> m_vecLog;
};

class DecomposePackedTextureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // One folder per process: several builds may run their tests at the same time.
        m_strDir = testing::TempDir() + "wp_decompose_" + std::to_string(getpid()) + "/";
        std::filesystem::remove_all(m_strDir);
        // The output folder is made in advance because is_empty in the missing-sheet test needs an
        // existing folder.
        std::filesystem::create_directories(m_strDir + "out");
    }

    void TearDown() override { std::filesystem::remove_all(m_strDir); }

    // Writes the sheet picture and the plist that describes it. The void return type is what
    // allows the fatal ASSERTs.
    void WriteSheet()
    {
        eng::Image cSheet;
        cSheet.width = 4;
        cSheet.height = 2;
        // 4 x 2 pixels of four bytes make the 32 bytes of the table; width and height must match
        // that size.
        cSheet.rgba = s_vecSheetPixels;
        std::vector<uint8_t> vecPng;
        std::string strError;
        ASSERT_TRUE(cSheet.encodePng(true, vecPng, strError)) << strError;
        ASSERT_TRUE(eng::context().files().writeBytes(m_strDir + "sheet.png", vecPng.data(), vecPng.size()));
        // The texture is named without a folder, so the picture has to lie beside the plist. The
        // red frame covers columns 0 and 1, the blue one starts at x = 2.
        const eng::ValueDict dictSheet = {
            {"frames",
             eng::Value(eng::ValueDict{{"red.png", eng::Value(FrameEntry("{{0,0},{2,2}}"))},
                                       {"blue.png", eng::Value(FrameEntry("{{2,0},{2,2}}"))}})},
            {"metadata", eng::Value(eng::ValueDict{{"textureFileName", eng::Value("sheet.png")},
                                                   {"size", eng::Value("{4,2}")},
                                                   {"format", eng::Value(2)}})},
        };
        ASSERT_TRUE(eng::context().files().writePlist(dictSheet, m_strDir + "sheet.plist"));
    }

    // Runs the whole application for one frame with a built-up command line and returns the
    // delegate with its log. The writable folder is "out", which is where the cut frames appear.
    CDecomposeDelegate Run(const std::string& strPlist)
    {
        // Must stay alive as a named string, because the argument array below holds a pointer into
        // it.
        const std::string strOut = m_strDir + "out";
        const char* aszArgs[] = {"wobbleparade", "--headless", "--frames", "1", "--window", "64x96",
                                 "--writable-dir", strOut.c_str()};
        CDecomposeDelegate cDelegate(strPlist);
        eng::runApplication(cDelegate,
                            eng::RunOptions::parse(static_cast<int>(std::size(aszArgs)), aszArgs));
        return cDelegate;
    }

    // Reads a file back as RGBA pixels; a failure is reported with the path or the decoder's
    // message, and the image is still returned.
    eng::Image ReadPng(const std::string& strPath)
    {
        std::vector<uint8_t> vecBytes;
        eng::Image cImage;
        std::string strError;
        EXPECT_TRUE(eng::context().files().readBytes(strPath, vecBytes)) << strPath;
        EXPECT_TRUE(cImage.decodePng(vecBytes.data(), vecBytes.size(), strError)) << strError;
        return cImage;
    }

    std::string m_strDir;
};

TEST_F(DecomposePackedTextureTest, SavesEveryFrameAsPngWithAlpha)
{
    WriteSheet();
    const CDecomposeDelegate cDelegate = Run(m_strDir + "sheet.plist");
    // The names come in alphabetical order, although WriteSheet lists red first.
    EXPECT_EQ(cDelegate.m_vecLog, (std::vector<std::string>{"blue.png", "red.png"}));

    const eng::Image cRed = ReadPng(m_strDir + "out/red.png");
    ASSERT_EQ(cRed.width, 2);
    ASSERT_EQ(cRed.height, 2);
    // Each pixel takes four bytes: offset 0 is red, 2 is blue and 3 is alpha.
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(cRed.rgba[i * 4 + 0], 255) << i;
        EXPECT_EQ(cRed.rgba[i * 4 + 2], 0) << i;
        EXPECT_EQ(cRed.rgba[i * 4 + 3], 255) << i;
    }

    // Blending (one, zero) copies the frame's alpha instead of compositing it.
    const eng::Image cBlue = ReadPng(m_strDir + "out/blue.png");
    ASSERT_EQ(cBlue.width, 2);
    ASSERT_EQ(cBlue.height, 2);
    // The right half of the sheet read row by row: 128 and 0 on top, 128 and 128 below. The clear
    // corner belongs at index 1; a picture saved upside down would have it at index 3.
    const int anAlpha[] = {128, 0, 128, 128};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(cBlue.rgba[i * 4 + 3], anAlpha[i], 1) << i;
        // A fully clear pixel has no visible colour, so blue is compared only where alpha is not
        // zero. The small tolerances allow for rounding in drawing.
        if (anAlpha[i] != 0)
        {
            EXPECT_NEAR(cBlue.rgba[i * 4 + 2], 255, 2) << i;
        }
    }
}

// Without a sheet the cutter logs one line naming the path and returns, and the application still
// finishes its run.
TEST_F(DecomposePackedTextureTest, MissingSheetWritesNothing)
{
    const CDecomposeDelegate cDelegate = Run(m_strDir + "absent.plist");
    EXPECT_EQ(cDelegate.m_vecLog, (std::vector<std::string>{"Sprite sheet not found: " + m_strDir + "absent.plist"}));
    EXPECT_TRUE(std::filesystem::is_empty(m_strDir + "out"));
}
} // namespace
