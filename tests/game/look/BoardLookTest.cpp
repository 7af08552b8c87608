// Headless screenshots of the board through the real renderer: a first 2 x 2 board, a 4 x 4 board
// with decoys and a 6 x 4 board with a trace in progress, at 640 x 960 and 1080 x 1920, each in a
// context of its own. The PNGs are left in the test's working folder to be looked at; the checks
// read them against the board the run laid out: the tiles on the grid with the background between
// them, a picture on every tile, and a lit frame on exactly the traced cells.

#include "support/GameUiSetup.h"
#include "base/AppConfig.h"
#include "app/AppDataAccessHelper.h"
#include "app/KeyData.h"
#include "base/LayoutMetrics.h"
#include "engine/runtime/Stage.h"
#include "engine/io/Files.h"
#include "engine/platform/Application.h"
#include "engine/platform/ContextSetup.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "game/SpotData.h"
#include "game/TrackBoardLayer.h"
#include "game/TrackUserData.h"
#include "storage/CommonUserData.h"
#include "storage/GameModes.h"
#include "ui/CustomUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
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
constexpr float kCellPitch = 100.0f;  // design units from one cell's centre to the next

// The board as the last frame laid it out, in frame pixels with y up.
struct SLaidOutBoard {
    int nColumns = 0;
    int nRows = 0;
    float fPitch = 0.0f;
    std::vector<eng::Vec2> vecCentres;  // row by row from the bottom left
    std::vector<SIntPoint> vecTrace;
};

class CBoardShot : public eng::ApplicationDelegate {
public:
    CBoardShot(const SShot& shot, int nWidth, int nHeight) : m_shot(shot), m_nWidth(nWidth), m_nHeight(nHeight) {}

    bool applicationDidFinishLaunching() override
    {
        InstallGameUi(static_cast<float>(m_nWidth), static_cast<float>(m_nHeight));
        CSpotData::getInstance()->init();
        m_common.ResetData();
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
        } else if (nFrame == kLastFrame - 1) {
            m_board.nColumns = m_track.m_nGridColumns;
            m_board.nRows = m_track.m_nGridRows;
            m_board.fPitch = kCellPitch / GLOBAL_CONTENT_SCALE_FACTOR;
            m_board.vecCentres.clear();
            for (int y = 0; y < m_board.nRows; ++y)
                for (int x = 0; x < m_board.nColumns; ++x)
                    m_board.vecCentres.push_back(m_pBoard->convertToWorldSpace(m_pBoard->GetCellPosition(x, y)));
            m_board.vecTrace = m_pBoard->GetTrace();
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

public:
    SLaidOutBoard m_board;

private:
    SShot m_shot;
    int m_nWidth;
    int m_nHeight;
    CCommonUserData& m_common = *CAppDataAccessHelper::m_pcCommonUserData;
    CTrackUserData& m_track = *CAppDataAccessHelper::m_pcTrackUserData;
    CTrackBoardLayer* m_pBoard = nullptr;
};

// Runs one shot in a fresh context; returns the PNG's path (empty on failure) and the board laid out.
std::string TakeShot(const SShot& shot, int nWidth, int nHeight, SLaidOutBoard& board)
{
    const std::string strPath = (std::filesystem::current_path() / (std::string(shot.pszName) + "_" +
                                 std::to_string(nWidth) + "x" + std::to_string(nHeight) + ".png")).string();
    std::filesystem::remove(strPath);
    const std::filesystem::path writable =
        std::filesystem::temp_directory_path() / ("wp_look_" + std::to_string(getpid()));
    const std::string strWindow = std::to_string(nWidth) + "x" + std::to_string(nHeight);
    const std::string strFrames = std::to_string(kLastFrame);
    const char* argv[] = {"look", "--headless", "--window", strWindow.c_str(), "--frames", strFrames.c_str(),
                          "--screenshot", strPath.c_str(), "--writable-dir", writable.c_str()};
    eng::shutdownContext();  // every shot starts from a fresh engine and lays out for its own frame size
    eng::setupContext();
    APPLY_CONTENT_SCALE_FACTOR = false;
    CBoardShot delegate(shot, nWidth, nHeight);
    const int nCode = eng::runApplication(delegate, eng::RunOptions::parse(10, argv));
    board = delegate.m_board;
    std::filesystem::remove_all(writable);
    return nCode == 0 && std::filesystem::exists(strPath) ? strPath : std::string();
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

int Distance(const std::array<int, 3>& a, const std::array<int, 3>& b)
{
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The pixels of the square of half-width fOuter around ptCentre that lie outside the one of
// half-width fInner.
std::vector<std::array<int, 3>> Ring(const eng::Image& image, eng::Vec2 ptCentre, float fInner, float fOuter)
{
    std::vector<std::array<int, 3>> vecPixels;
    for (int y = static_cast<int>(ptCentre.y - fOuter); y <= static_cast<int>(ptCentre.y + fOuter); ++y)
        for (int x = static_cast<int>(ptCentre.x - fOuter); x <= static_cast<int>(ptCentre.x + fOuter); ++x)
            if (std::max(std::abs(x - ptCentre.x), std::abs(y - ptCentre.y)) >= fInner)
                vecPixels.push_back(Pixel(image, x, y));
    return vecPixels;
}

int CountIf(const std::vector<std::array<int, 3>>& vecPixels, bool (*pfnTest)(const std::array<int, 3>&))
{
    return static_cast<int>(std::count_if(vecPixels.begin(), vecPixels.end(), pfnTest));
}

bool IsLitFrame(const std::array<int, 3>& c)
{
    return c[1] > c[0] + 60 && c[1] > c[2];
}

constexpr std::array<int, 3> kLowerBand{235, 230, 220};
constexpr std::array<int, 3> kUpperBand{254, 250, 245};

// Every cell shows a tile with a picture on it, the background shows between the cells, and the
// lit frames are on the traced cells and nowhere else.
void CheckBoard(const eng::Image& image, const SLaidOutBoard& board, const std::string& strShot)
{
    ASSERT_EQ(board.vecCentres.size(), static_cast<size_t>(board.nColumns * board.nRows)) << strShot;
    const float a = board.fPitch;
    for (int y = 0; y < board.nRows; ++y) {
        for (int x = 0; x < board.nColumns; ++x) {
            const eng::Vec2 ptCentre = board.vecCentres[static_cast<size_t>(y * board.nColumns + x)];
            const std::string strCell = strShot + " cell " + std::to_string(x) + "," + std::to_string(y);
            const bool bTraced = std::find(board.vecTrace.begin(), board.vecTrace.end(), SIntPoint{x, y}) !=
                                 board.vecTrace.end();
            // The picture: a good share of the tile's middle is far from the tile's own colour.
            const std::array<int, 3> tile = Pixel(image, static_cast<int>(ptCentre.x + a * 0.36f),
                                                  static_cast<int>(ptCentre.y));
            const std::vector<std::array<int, 3>> vecMiddle = Ring(image, ptCentre, 0.0f, a * 0.3f);
            const auto nPicture = std::count_if(vecMiddle.begin(), vecMiddle.end(),
                                                [&](const std::array<int, 3>& c) { return Distance(c, tile) > 90; });
            EXPECT_GT(nPicture, static_cast<long>(vecMiddle.size() / 10)) << strCell << ": no picture";
            EXPECT_LT(Distance(tile, kLowerBand), 120) << strCell << ": no tile";
            EXPECT_NE(tile, kLowerBand) << strCell << ": no tile";
            // The frame around the tile: lit when traced, plain otherwise.
            const int nLit = CountIf(Ring(image, ptCentre, a * 0.42f, a * 0.47f), IsLitFrame);
            if (bTraced) {
                EXPECT_GT(nLit, static_cast<int>(a * 2)) << strCell << ": traced but not lit";
            } else {
                EXPECT_EQ(nLit, 0) << strCell << ": lit but not traced";
            }
            // The gap to the right neighbour, away from the trace line.
            if (x + 1 < board.nColumns && board.vecTrace.empty()) {
                EXPECT_EQ(Pixel(image, static_cast<int>(ptCentre.x + a * 0.5f), static_cast<int>(ptCentre.y)),
                          kLowerBand) << strCell << ": no gap to the next cell";
            }
        }
    }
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

TEST_P(BoardLookTest, TilesPicturesAndTraceAsLaidOut)
{
    const auto [nWidth, nHeight] = GetParam();
    const SShot kShots[] = {
        {"board_first_2x2", 0, false, 7},
        {"board_decoys_4x4", 3, false, DecoySeed()},
        {"board_trace_6x4", 7, true, 7},
    };
    for (const SShot& shot : kShots) {
        SLaidOutBoard board;
        const std::string strPath = TakeShot(shot, nWidth, nHeight, board);
        ASSERT_FALSE(strPath.empty()) << shot.pszName;
        const eng::Image image = ReadPng(strPath);
        ASSERT_EQ(image.width, nWidth);
        ASSERT_EQ(image.height, nHeight);
        EXPECT_EQ(Pixel(image, 2, 2), kLowerBand) << "lower band, " << strPath;
        EXPECT_EQ(Pixel(image, 2, nHeight - 3), kUpperBand) << "upper band, " << strPath;
        EXPECT_EQ(board.vecTrace.size() >= 2, shot.bTrace) << strPath;
        CheckBoard(image, board, strPath);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoardLookTest, ::testing::Values(std::make_pair(640, 960), std::make_pair(1080, 1920)));

}  // namespace
