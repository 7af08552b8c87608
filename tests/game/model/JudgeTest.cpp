// Judging a trace against the links, the round's decisions, and the guard around the score.

#include "ModelFixture.h"
#include "app/AppDataAccessHelper.h"
#include "engine/base/Context.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "game/TrackRound.h"
#include "game/model/DailyChallenge.h"
#include "services/ScoreTableClient.h"
#include "storage/CommonUserData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A hand-made 6 x 4 board. Link 0: pictures 0-1, 0-2, 0-3 on (0,0) (1,0) (2,0).
// Link 1: pictures 1-1, 1-2 on (0,3) (1,3), with a decoy of 1-1 at (2,2), diagonal to (1,3).
class JudgeTest : public ::testing::Test {
protected:
    // The loop gives each cell a type 0 picture of its own, 10 at (0,0) up to 33 at (5,3), so none
    // collides with the link pictures 1 to 3. It has to run first, because the calls after it
    // overwrite the cells of the links and the decoy.
    void SetUp() override
    {
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                SetCell(x, y, 0, 10 + y * 6 + x, 0);
            }
        }
        SetLink(0, {{0, 1}, {0, 2}, {0, 3}});
        SetCell(0, 0, 0, 1, 1);
        SetCell(1, 0, 0, 2, 1);
        SetCell(2, 0, 0, 3, 1);
        SetLink(1, {{1, 1}, {1, 2}});
        SetCell(0, 3, 1, 1, 2);
        SetCell(1, 3, 1, 2, 2);
        // The decoy shows the first picture of link 1 but carries link number 0, so a test can
        // tell judging by picture from judging by link number.
        SetCell(2, 2, 1, 1, 0);
        m_model.m_nLinkCount = 2;
        m_model.m_nGridColumns = 6;
        m_model.m_nGridRows = 4;
    }

    void SetCell(int x, int y, int eType, int nIndex, int nLink)
    {
        SSpotTouchEntity& spot = *m_model.GetSpot(x, y);
        spot.m_eSpotType = eType;
        spot.m_nSpotIndex = nIndex;
        spot.m_nLinkNumber = nLink;
    }

    // j is the zero-based link index, while the cells of that link carry j + 1. Only the first
    // slots are written, and m_nSpotCount says how many of them count.
    void SetLink(int j, std::vector<std::pair<int, int>> vecPictures)
    {
        SLinkEntity& link = *m_model.GetLink(j);
        link.m_nSpotCount = static_cast<int>(vecPictures.size());
        for (size_t k = 0; k < vecPictures.size(); ++k) {
            link.m_eSpotTypes[k] = vecPictures[k].first;
            link.m_nSpotIndices[k] = vecPictures[k].second;
        }
    }

    // Declared before m_model because members are built in this order, and the reference needs a
    // built fixture to bind to.
    ModelFixture m_fixture;
    CTrackUserData& m_model = m_fixture.m_model;
};

TEST_F(JudgeTest, TracesAgainstTheLinks)
{
    struct SCase {
        const char* pszName;
        std::vector<SIntPoint> vecTrace;
        std::vector<int> vecSolved;
    };
    const SCase kCases[] = {
        {"forwards", {{0, 0}, {1, 0}, {2, 0}}, {0}},
        {"backwards", {{2, 0}, {1, 0}, {0, 0}}, {0}},
        {"one cell too long", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {}},
        {"one cell too short", {{0, 0}, {1, 0}}, {}},
        {"right cells out of order", {{1, 0}, {0, 0}, {2, 0}}, {}},
        {"other pictures", {{0, 1}, {1, 1}, {2, 1}}, {}},
        {"second link", {{0, 3}, {1, 3}}, {1}},
        {"second link through the decoy", {{2, 2}, {1, 3}}, {1}},
        {"decoy, backwards", {{1, 3}, {2, 2}}, {1}},
        {"empty trace", {}, {}},
    };
    for (const SCase& c : kCases) {
        // All cases share one model, and both "forwards" and "backwards" expect link 0, so
        // Mode01_MatchTrace must not mark a link solved itself. The result holds link indices: the
        // cells (0,3) and (1,3) carry number 2 and give 1.
        EXPECT_EQ(m_model.Mode01_MatchTrace(c.vecTrace), c.vecSolved) << c.pszName;
    }
}

TEST_F(JudgeTest, ASolvedLinkIsNotSolvedAgain)
{
    m_model.GetLink(0)->m_bSolved = true;
    EXPECT_TRUE(m_model.Mode01_MatchTrace({{0, 0}, {1, 0}, {2, 0}}).empty());
}

TEST_F(JudgeTest, EveryMatchingLinkIsSolvedInLinkOrder)
{
    SetLink(2, {{0, 3}, {0, 2}, {0, 1}});  // link 0 read backwards
    m_model.m_nLinkCount = 3;
    EXPECT_EQ(m_model.Mode01_MatchTrace({{0, 0}, {1, 0}, {2, 0}}), (std::vector<int>{0, 2}));
}

TEST(GuardedScoreTest, KeepsTheValueOutOfPlainSight)
{
    CGuardedScore score;
    EXPECT_EQ(score.Get(), 0);
    // Counting to 300 takes the score past 255, so values that need a second byte are covered too.
    for (int i = 0; i < 300; ++i) {
        score.Add(1);
        ASSERT_EQ(score.Get(), i + 1);
        uint32_t uWords[3];
        std::memcpy(uWords, &score, sizeof(uWords));
        for (uint32_t uWord : uWords) {
            ASSERT_NE(uWord, static_cast<uint32_t>(i + 1)) << "the score stands in memory as itself";
        }
    }
    score.Set(-5);
    EXPECT_EQ(score.Get(), -5);
}

TEST(GuardedScoreTest, AnEditedWordReadsAsZero)
{
    std::vector<std::string> vecLines;
    // The sink holds a reference to vecLines, so it is taken out again before the vector goes out
    // of scope.
    eng::setLogSink([&vecLines](const std::string& line) { vecLines.push_back(line); });
    for (size_t nWord = 0; nWord < 3; ++nWord) {
        CGuardedScore score;
        score.Set(41);
        uint32_t uWord = 0;
        std::memcpy(&uWord, reinterpret_cast<char*>(&score) + 4 * nWord, 4);
        uWord ^= 0x40;
        std::memcpy(reinterpret_cast<char*>(&score) + 4 * nWord, &uWord, 4);
        EXPECT_EQ(score.Get(), 0) << "word " << nWord;
        // A second read of the same broken guard still gives 0 but must not log again: the three
        // edited words leave three lines, not six. Set then makes the score readable again.
        EXPECT_EQ(score.Get(), 0);
        score.Set(7);
        EXPECT_EQ(score.Get(), 7);
    }
    eng::setLogSink(nullptr);
    EXPECT_EQ(vecLines, std::vector<std::string>(3, "Score guard broken; the score reads as 0"));
}

TEST(TrackUserDataTest, ScoreAndCountersOfANewGame)
{
    ModelFixture fixture;
    CTrackUserData& model = fixture.m_model;
    EXPECT_EQ(model.m_eGameMode, 2);
    EXPECT_FALSE(model.m_bTitleScreen);
    model.RaiseScore();
    model.RaiseScore();
    EXPECT_EQ(model.GetScore(), 2);
    model.ResetPlayData();
    EXPECT_EQ(model.GetScore(), 0);
    // Non-zero values are planted so that the zeros checked below can only come from
    // Mode01_PrepareToPlay.
    model.m_nQuestionCount = 5;
    model.m_nDifficultyStep = 3;
    model.Mode01_PrepareToPlay();
    EXPECT_EQ(model.m_nQuestionCount, 0);
    EXPECT_EQ(model.m_nDifficultyStep, 0);
    model.ReleaseEntities();
    EXPECT_TRUE(model.m_vecSpotTouchEntities.empty());
    EXPECT_TRUE(model.m_vecLinkEntities.empty());
}

}  // namespace

// The round decides on the board the fixture lays out.
TEST_F(JudgeTest, TheRoundClaimsWhatATraceSolvesAndScoresTheSolvedBoardOnce)
{
    CTrackRound round(m_model, *CAppDataAccessHelper::m_pcCommonUserData, *CAppDataAccessHelper::m_pcScoreTableClient);
    struct SStep {
        const char* pszName;
        std::vector<SIntPoint> vecTrace;
        std::vector<int> vecClaimed;
        bool bBoardSolved;
        int nScore;
    };
    const SStep kSteps[] = {
        {"no link", {{0, 1}, {1, 1}}, {}, false, 0},
        {"first link", {{0, 0}, {1, 0}, {2, 0}}, {0}, false, 0},
        {"first link again", {{2, 0}, {1, 0}, {0, 0}}, {}, false, 0},
        {"last link", {{1, 3}, {0, 3}}, {1}, true, 1},
    };
    for (const SStep& step : kSteps) {
        const CTrackRound::STraceResult result = round.TraceEnded(step.vecTrace);
        EXPECT_EQ(result.vecClaimed, step.vecClaimed) << step.pszName;
        EXPECT_EQ(result.bBoardSolved, step.bBoardSolved) << step.pszName;
        EXPECT_EQ(m_model.GetScore(), step.nScore) << step.pszName;
    }
}

TEST_F(JudgeTest, TheRoundsEndKeepsANewBestOfTheModeButNeverOfADailyGame)
{
    const auto dir = std::filesystem::temp_directory_path() / ("wp_round_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    eng::context().files().setWritablePath(dir.string() + "/");
    CCommonUserData& common = *CAppDataAccessHelper::m_pcCommonUserData;
    struct SCase {
        const char* pszName;
        int nScore;
        int nDailyDay;
        bool bNewBest;
        int nBestAfter;
    };
    const SCase kCases[] = {
        {"higher", 5, CDailyChallenge::NO_DAY, true, 5},
        {"equal", 3, CDailyChallenge::NO_DAY, false, 3},
        {"higher, daily", 9, 20000, false, 3},
    };
    for (const SCase& c : kCases) {
        common.ResetData();
        common.SetBestScore(K_GAME_MODE_MINIGAME, 3);
        m_model.m_eGameMode = K_GAME_MODE_MINIGAME;
        m_model.m_nDailyDay = c.nDailyDay;
        m_model.SetScore(c.nScore);
        CTrackRound(m_model, common, *CAppDataAccessHelper::m_pcScoreTableClient).Finish();
        EXPECT_EQ(common.m_nLastScore, c.nScore) << c.pszName;
        EXPECT_EQ(common.m_nPrevBestScore, 3) << c.pszName;
        EXPECT_EQ(common.m_bNewBestScore, c.bNewBest) << c.pszName;
        EXPECT_EQ(common.GetBestScore(K_GAME_MODE_MINIGAME), c.nBestAfter) << c.pszName;
        EXPECT_EQ(!common.GetBestReplay().empty(), c.bNewBest) << c.pszName;
    }
    std::filesystem::remove_all(dir);
}
