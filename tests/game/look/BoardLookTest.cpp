// Headless screenshots of the board through the real renderer: a first 2 x 2 board, a 4 x 4 board
// with decoys and a 6 x 4 board with a trace in progress, at 640 x 960 and 1080 x 1920. The PNGs are
// left in the test's working folder to be looked at; a few pixels are checked here.
// Each shot runs in a child process, because the layout metrics are fixed once per process.

#include "support/GameUiSetup.h"
#include "app/AppConfig.h"
#include "app/AppDataAccessHelper.h"
#include "app/AppDefine.h"
#include "app/KeyData.h"
#include "engine/runtime/Stage.h"
#include "engine/io/Files.h"
#include "engine/platform/Application.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "game/SpotData.h"
#include "game/TrackBoardLayer.h"
#include "game/TrackUserData.h"
#include "storage/CommonUserData.h"
#include "ui/CustomUI.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct SShot {
    const char* pszName;
    int nStep;     // difficulty step of the board shown
    bool bTrace;   // a finger is dragging along the first link
    long nSeed;
};

constexpr uint64_t kPlayFrame = 215;  // after the count-down
constexpr uint64_t kLastFrame = 240;

class CBoardShot : public eng::ApplicationDelegate {
public:
    CBoardShot(const SShot& shot, int nWidth, int nHeight) : m_shot(shot), m_nWidth(nWidth), m_nHeight(nHeight) {}

    bool applicationDidFinishLaunching() override
    {
        const std::string strWritable =
            std::filesystem::temp_directory_path().string() + "/wp_look_" + std::to_string(getpid());
        eng::context().files().createDirectory(strWritable);
        eng::context().files().setWritablePath(strWritable);
        InstallGameUi(static_cast<float>(m_nWidth), static_cast<float>(m_nHeight));
        CSpotData::getInstance()->init();
        m_common.ResetData();
        CAppDataAccessHelper::m_pcCommonUserData = &m_common;
        CAppDataAccessHelper::m_pcTrackUserData = &m_track;
        eng::Scene* pScene = eng::Scene::create();
        m_pBoard = CTrackBoardLayer::createTrackBoardLayer(
            eng::Rect(SCREEN_SIZE_WIDTH / 2, SCREEN_SIZE_HEIGHT / 2, SCREEN_SIZE_WIDTH, SCREEN_SIZE_HEIGHT), false, nullptr);
        if (!m_pBoard) {
            return false;
        }
        pScene->addChild(m_pBoard, 1, 1);
        eng::context().stage().runWithScene(pScene);
        eng::context().application().setFrameHook([this](uint64_t nFrame) { OnFrame(nFrame); });
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    void OnFrame(uint64_t nFrame)
    {
        if (nFrame == 1) {
            m_track.m_eGameMode = K_GAME_MODE_MINIGAME;
            m_pBoard->PrepareToPlay();
        } else if (nFrame == kPlayFrame) {
            srand48(m_shot.nSeed);
            m_track.m_nDifficultyStep = m_shot.nStep;
            m_pBoard->PerformPlaying();
        } else if (m_shot.bTrace && nFrame == kPlayFrame + 2) {
            eng::context().application().injectTouch(eng::TouchPhase::Began, 0, CellOfLink(true));
        } else if (m_shot.bTrace && nFrame == kPlayFrame + 4) {
            const eng::Vec2 from = CellOfLink(true);
            const eng::Vec2 to = CellOfLink(false);
            eng::context().application().injectTouch(eng::TouchPhase::Moved, 0, from + (to - from) * 0.8f);
        }
    }

    // Centre of the first or last cell of link 1 in row order.
    eng::Vec2 CellOfLink(bool bFirst) const
    {
        eng::Vec2 found;
        bool bAny = false;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                if (m_track.GetSpot(x, y)->m_nLinkNumber == 1 && (!bAny || !bFirst)) {
                    found = m_pBoard->GetCellPosition(x, y);
                    bAny = true;
                }
            }
        }
        return found;
    }

    SShot m_shot;
    int m_nWidth;
    int m_nHeight;
    CCommonUserData m_common;
    CTrackUserData m_track;
    CTrackBoardLayer* m_pBoard = nullptr;
};

// Runs one shot in a child process; returns the PNG's path, empty on failure.
std::string TakeShot(const SShot& shot, int nWidth, int nHeight)
{
    const std::string strPath = (std::filesystem::current_path() / (std::string(shot.pszName) + "_" +
                                 std::to_string(nWidth) + "x" + std::to_string(nHeight) + ".png")).string();
    std::filesystem::remove(strPath);
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string strWindow = std::to_string(nWidth) + "x" + std::to_string(nHeight);
        const std::string strFrames = std::to_string(kLastFrame);
        const char* argv[] = {"look", "--headless", "--window", strWindow.c_str(), "--frames", strFrames.c_str(),
                              "--screenshot", strPath.c_str()};
        CBoardShot delegate(shot, nWidth, nHeight);
        const int rc = eng::runApplication(delegate, eng::RunOptions::parse(8, argv));
        _exit(rc);
    }
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("wp_look_" + std::to_string(pid)));
    if (!WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0 || !std::filesystem::exists(strPath)) {
        return {};
    }
    return strPath;
}

eng::Image ReadPng(const std::string& strPath)
{
    std::vector<uint8_t> bytes;
    eng::context().files().readBytes(strPath, bytes);
    eng::Image image;
    std::string strError;
    image.decodePng(bytes.data(), bytes.size(), strError);
    return image;
}

std::array<int, 3> Pixel(const eng::Image& image, int x, int yFromBottom)
{
    const size_t i = (static_cast<size_t>(image.height - 1 - yFromBottom) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

// A seed whose 4 x 4 board carries at least two decoys.
long DecoySeed()
{
    eng::context().files().setResourceRoot(WP_ASSET_DIR);
    CSpotData::getInstance()->init();
    CTrackUserData model;
    model.Mode01_CreateSpots();
    for (long nSeed = 1;; ++nSeed) {
        srand48(nSeed);
        model.m_nDifficultyStep = 3;
        model.Mode01_PokeQuestion();
        int nDecoys = 0;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const SSpotTouchEntity& spot = *model.GetSpot(x, y);
                for (int j = 0; j < model.m_nLinkCount && spot.m_nLinkNumber == 0; ++j) {
                    const SLinkEntity& link = *model.GetLink(j);
                    const int nLast = link.m_nSpotCount - 1;
                    nDecoys += (spot.m_eSpotType == link.m_eSpotTypes[0] && spot.m_nSpotIndex == link.m_nSpotIndices[0]) ||
                               (spot.m_eSpotType == link.m_eSpotTypes[nLast] &&
                                spot.m_nSpotIndex == link.m_nSpotIndices[nLast]);
                }
            }
        }
        if (nDecoys >= 2) {
            return nSeed;
        }
    }
}

class BoardLookTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(BoardLookTest, BoardsRenderOnTheirBackground)
{
    const auto [nWidth, nHeight] = GetParam();
    const SShot kShots[] = {
        {"board_first_2x2", 0, false, 7},
        {"board_decoys_4x4", 3, false, DecoySeed()},
        {"board_trace_6x4", 7, true, 7},
    };
    for (const SShot& shot : kShots) {
        const std::string strPath = TakeShot(shot, nWidth, nHeight);
        ASSERT_FALSE(strPath.empty()) << shot.pszName;
        const eng::Image image = ReadPng(strPath);
        ASSERT_EQ(image.width, nWidth);
        ASSERT_EQ(image.height, nHeight);
        EXPECT_EQ(Pixel(image, 2, 2), (std::array<int, 3>{235, 230, 220})) << "lower band, " << strPath;
        EXPECT_EQ(Pixel(image, 2, nHeight - 3), (std::array<int, 3>{254, 250, 245})) << "upper band, " << strPath;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoardLookTest, ::testing::Values(std::make_pair(640, 960), std::make_pair(1080, 1920)));

}  // namespace
