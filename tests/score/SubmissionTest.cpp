// Score submission through the real bridge into the default (SQLite) score table, read back with
// SQLite itself.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

#include "app/AppDataAccessHelper.h"
#include "desktop/score/SqliteScoreTable.h"
#include "desktop/services/DesktopServices.h"
#include "engine/base/Context.h"
#include "engine/runtime/Stage.h"
#include "engine/io/Files.h"
#include "services/ParseX.h"
#include "services/ScoreTableClient.h"
#include "game/model/DailyChallenge.h"
#include "storage/CommonUserData.h"

namespace {

using Row = std::tuple<std::string, std::string, int>;  // id, name, score

class SubmissionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() / ("wp_submission_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        eng::context().files().setResourceRoot(WP_ASSET_DIR);
        eng::context().files().setWritablePath(m_dir.string() + "/");
        InstallDesktopParseX();
    }
    void TearDown() override
    {
        ParseX::purgeParseX();
        std::filesystem::remove_all(m_dir);
    }
    // A start of the game on this device: the saved data loaded, its score-table client (m_pTable)
    // listening to the bridge.
    std::unique_ptr<CCommonUserData> Start()
    {
        ParseX::purgeParseX();
        auto pData = std::make_unique<CCommonUserData>();
        m_pTable = std::make_unique<CScoreTableClient>(*pData);
        m_pTable->Establish();
        pData->LoadData();
        return pData;
    }
    static void Step(int nFrames = 2)
    {
        for (int i = 0; i < nFrames; ++i) eng::context().stage().step(1.0f / 60.0f);
    }
    std::vector<Row> Rows(const char* pszSql = "SELECT objectId, playerName, score FROM records ORDER BY seq") const
    {
        sqlite3* pDatabase = nullptr;
        sqlite3_open((m_dir / CSqliteScoreTable::FILE_NAME).c_str(), &pDatabase);
        sqlite3_stmt* pStatement = nullptr;
        sqlite3_prepare_v2(pDatabase, pszSql, -1, &pStatement, nullptr);
        std::vector<Row> rows;
        while (sqlite3_step(pStatement) == SQLITE_ROW) {
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(pStatement, 0)),
                              reinterpret_cast<const char*>(sqlite3_column_text(pStatement, 1)),
                              sqlite3_column_int(pStatement, 2));
        }
        sqlite3_finalize(pStatement);
        sqlite3_close(pDatabase);
        return rows;
    }

    std::filesystem::path m_dir;
    std::unique_ptr<CScoreTableClient> m_pTable;
};

TEST_F(SubmissionTest, AFreshInstallMakesOneRecordThatLaterSubmissionsUpdateAcrossRestarts)
{
    auto pData = Start();
    pData->SetBestScore(K_GAME_MODE_MINIGAME, 5);
    pData->SaveData();
    m_pTable->ParseSaveScore();
    Step();
    const std::vector<Row> first = Rows();
    ASSERT_EQ(first.size(), 1u);
    const std::string strId = std::get<0>(first[0]);
    EXPECT_EQ(first[0], Row(strId, pData->GetPlayerName(), 5));
    EXPECT_EQ(pData->GetParseGameScoreObjectId(), strId) << "the record id is saved";

    pData = Start();
    pData->SetPlayerName("Ava");
    m_pTable->ParseSaveScore();
    Step();
    EXPECT_EQ(Rows(), std::vector<Row>{Row(strId, "Ava", 5)});
}

TEST_F(SubmissionTest, TheSavedIdIsWhatTheNextSubmissionCarries)
{
    auto pData = Start();
    m_pTable->ParseSaveScore();  // makes the table
    Step();
    sqlite3* pDatabase = nullptr;
    sqlite3_open((m_dir / CSqliteScoreTable::FILE_NAME).c_str(), &pDatabase);
    sqlite3_exec(pDatabase, "INSERT INTO records (objectId, className, playerName, score) VALUES ('abc', 'Zumbra', 'Old', 1)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(pDatabase);

    m_pTable->parseGameScoreSetObjectId("abc");
    pData = Start();
    pData->SetBestScore(K_GAME_MODE_MINIGAME, 9);
    m_pTable->ParseSaveScore();
    Step();
    EXPECT_EQ(Rows("SELECT objectId, playerName, score FROM records WHERE objectId = 'abc'"),
              std::vector<Row>{Row("abc", pData->GetPlayerName(), 9)});
    EXPECT_EQ(pData->GetParseGameScoreObjectId(), "abc");
}

// A local table found damaged at the next start is made afresh, and the player's own best comes
// back from the save data: the leaderboard shows it instead of failing for good.
TEST_F(SubmissionTest, ADamagedTableGivesARankingWithTheOwnBestFromTheSaveData)
{
    auto pData = Start();
    pData->SetPlayerName("Ava");
    pData->SetBestScore(K_GAME_MODE_MINIGAME, 17);
    pData->SaveData();
    m_pTable->ParseSaveScore();
    Step();
    const std::string strId = pData->GetParseGameScoreObjectId();
    ASSERT_FALSE(strId.empty());
    ParseX::purgeParseX();
    {
        std::ofstream file(m_dir / CSqliteScoreTable::FILE_NAME, std::ios::in | std::ios::out | std::ios::binary);
        file.write(std::string(100, '\x7f').data(), 100);
    }

    pData.reset();

    // The next start, with the game object's data: the one the score table reads the best from.
    CCommonUserData& data = *CAppDataAccessHelper::m_pcCommonUserData;
    CScoreTableClient& table = *CAppDataAccessHelper::m_pcScoreTableClient;
    table.Establish();
    data.LoadData();
    table.ParseFetchLeaderboard();
    Step();
    ASSERT_EQ(data.m_vecLeaderboard.size(), 1u);
    EXPECT_EQ(data.m_vecLeaderboard[0].m_strObjectId, strId);
    EXPECT_EQ(data.m_vecLeaderboard[0].m_strPlayerName, "Ava");
    EXPECT_EQ(data.m_vecLeaderboard[0].m_nScore, 17);
}

}  // namespace

namespace {

constexpr const char* DAILY_ROWS = "SELECT objectId, playerName, score FROM daily_records ORDER BY seq";

TEST_F(SubmissionTest, OnlyTheFirstDailyGameOfADayIsSubmittedAndKept)
{
    const int nDay = CDailyChallenge::ParseDay("2027-01-01");
    auto pData = Start();
    m_pTable->RecordDailyScore(nDay, 4);
    EXPECT_TRUE(pData->m_bDailyCounted);
    Step();
    const std::vector<Row> first = Rows(DAILY_ROWS);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], Row(std::get<0>(first[0]), pData->GetPlayerName(), 4));
    EXPECT_TRUE(Rows().empty()) << "a daily game is no all-time best";

    // Practice later that day, also after a restart: nothing is sent, the day keeps its score.
    m_pTable->RecordDailyScore(nDay, 9);
    EXPECT_FALSE(pData->m_bDailyCounted);
    pData = Start();
    m_pTable->RecordDailyScore(nDay, 11);
    Step();
    EXPECT_EQ(Rows(DAILY_ROWS), first);
    EXPECT_EQ(pData->Daily().LastScore(), 4);
    EXPECT_EQ(pData->Daily().ObjectId(nDay), std::get<0>(first[0]));

    // The next day brings a record of its own; the streak goes on, and a missed day resets it.
    m_pTable->RecordDailyScore(nDay + 1, 2);
    Step();
    EXPECT_EQ(Rows(DAILY_ROWS).size(), 2u);
    EXPECT_EQ(pData->Daily().Streak(nDay + 1), 2);
    EXPECT_EQ(pData->Daily().Streak(nDay + 2), 2) << "today can still be played";
    EXPECT_EQ(pData->Daily().Streak(nDay + 3), 0);
    m_pTable->RecordDailyScore(nDay + 3, 5);
    EXPECT_EQ(pData->Daily().Streak(nDay + 3), 1);
    // A clock turned back does not reopen a day.
    m_pTable->RecordDailyScore(nDay + 2, 7);
    EXPECT_FALSE(pData->m_bDailyCounted);
    pData = Start();
    EXPECT_EQ(pData->Daily().LastDay(), nDay + 3);
}

TEST_F(SubmissionTest, TheLeaderboardFetchesTheTableItShowsAndKnowsTheOwnRowInEach)
{
    const int nDay = CDailyChallenge::ParseDay("2027-01-01");
    auto pData = Start();
    pData->SetBestScore(K_GAME_MODE_MINIGAME, 8);
    m_pTable->ParseSaveScore();
    m_pTable->RecordDailyScore(nDay, 3);
    Step();
    const std::string strAllTimeId = pData->GetParseGameScoreObjectId();
    const std::string strDailyId = pData->Daily().ObjectId(nDay);
    ASSERT_FALSE(strDailyId.empty());
    EXPECT_NE(strDailyId, strAllTimeId);

    const std::vector<std::pair<int, SLeaderboardUnit>> aTables = {
        {CDailyChallenge::NO_DAY, {strAllTimeId, pData->GetPlayerName(), 8}},
        {nDay, {strDailyId, pData->GetPlayerName(), 3}},
    };
    for (const auto& [nTableDay, unit] : aTables) {
        m_pTable->SetLeaderboardDay(nTableDay);
        m_pTable->ParseFetchLeaderboard();
        Step();
        ASSERT_EQ(pData->m_vecLeaderboard.size(), 1u) << nTableDay;
        EXPECT_EQ(pData->m_vecLeaderboard[0].m_strObjectId, unit.m_strObjectId);
        EXPECT_EQ(pData->m_vecLeaderboard[0].m_nScore, unit.m_nScore);
        EXPECT_EQ(m_pTable->GetLeaderboardOwnObjectId(), unit.m_strObjectId);
    }
    m_pTable->SetLeaderboardDay(nDay + 1);
    m_pTable->ParseFetchLeaderboard();
    Step();
    EXPECT_TRUE(pData->m_vecLeaderboard.empty()) << "a new day starts with an empty table";
    EXPECT_EQ(m_pTable->GetLeaderboardOwnObjectId(), "");
}

}  // namespace
