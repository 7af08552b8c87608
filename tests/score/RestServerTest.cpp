// The REST back end against the real score server (parse-server on PostgreSQL). Run by
// test_scoreserver.py, which starts the server and passes its address and keys. Each player
// keeps what the game's save data would (the anonymous id, the session token, the record id).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "desktop/score/RestScoreTable.h"
#include "engine/base/Context.h"
#include "engine/base/Log.h"
#include "engine/runtime/Stage.h"
#include "score/ScoreTableRecorder.h"

namespace {

// An unset variable reads as empty, because a std::string must not be built from the null that
// getenv then returns.
std::string Setting(const char* pszName)
{
    const char* pszValue = std::getenv(pszName);
    return pszValue ? pszValue : "";
}

void Frame()
{
    eng::context().stage().step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// One game: its table and its save data.
struct SPlayer {
    SPlayer() { Start(); }
    void Start()
    {
        m_pTable = std::make_unique<CRestScoreTable>(Setting("SCORE_SERVER_URL"), Setting("SCORE_APP_ID"),
                                                     Setting("SCORE_REST_API_KEY"), m_cRecorder);
    }
    // Takes what the table reported into the save data.
    void Keep()
    {
        for (const std::string& strEvent : m_cRecorder.m_vecEvents) {
            if (strEvent.rfind("id:", 0) == 0)
                m_strObjectId = strEvent.substr(3);
        }
        m_cRecorder.m_vecEvents.clear();
        if (!m_cRecorder.m_strAnonymousId.empty())
            m_strAnonymousId = m_cRecorder.m_strAnonymousId;
        m_strSessionToken = m_cRecorder.m_strSessionToken;
    }
    void BeginSave(const std::string& strName, int nScore)
    {
        m_pTable->SetSession(m_strAnonymousId, m_strSessionToken);
        m_pTable->SaveScore("Zumbra", strName, nScore, m_strObjectId, "");
    }
    // Saves and waits until the table is done (at most ten seconds).
    void Save(const std::string& strName, int nScore)
    {
        BeginSave(strName, nScore);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            Frame();
        } while (!m_pTable->IsIdle() && std::chrono::steady_clock::now() < until);
        for (int i = 0; i < 3; ++i)
            Frame();  // the last answers
        Keep();
    }

    CScoreTableRecorder m_cRecorder;
    std::unique_ptr<CRestScoreTable> m_pTable;
    std::string m_strAnonymousId;
    std::string m_strSessionToken;
    std::string m_strObjectId;
};

// The ranking as "ID|NAME|SCORE" rows.
std::vector<std::string> Ranking()
{
    CScoreTableRecorder recorder;
    CRestScoreTable table(Setting("SCORE_SERVER_URL"), Setting("SCORE_APP_ID"), Setting("SCORE_REST_API_KEY"),
                          recorder);
    table.FetchRanking("Zumbra");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((recorder.m_vecEvents.empty() ||
            (recorder.m_vecEvents.back() != "done" && recorder.m_vecEvents.back() != "fail")) &&
           std::chrono::steady_clock::now() < until) {
        Frame();
    }
    std::vector<std::string> vecRows;
    for (const std::string& strEvent : recorder.m_vecEvents) {
        if (strEvent.rfind("data:", 0) == 0)
            vecRows.push_back(strEvent.substr(5));
    }
    return vecRows;
}

// The rows of the ranking whose name begins with strPrefix.
std::vector<std::string> RowsNamed(const std::string& strPrefix)
{
    std::vector<std::string> vecRows;
    for (const std::string& strRow : Ranking()) {
        const size_t nName = strRow.find('|') + 1;
        if (strRow.compare(nName, strPrefix.size(), strPrefix) == 0)
            vecRows.push_back(strRow);
    }
    return vecRows;
}

class RestServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(Setting("SCORE_SERVER_URL").empty()) << "run through test_scoreserver.py"; }
};

TEST_F(RestServerTest, EachPlayerKeepsOneRecordRankedBestFirstEarlierOnTies)
{
    SPlayer ann, bo, cy;
    ann.Save("Ann", 90040);
    bo.Save("Bo", 90040);
    cy.Save("Cy", 90010);
    const std::string strCy = cy.m_strObjectId;
    ASSERT_EQ(strCy.size(), 10u);
    EXPECT_EQ(cy.m_strSessionToken.rfind("r:", 0), 0u) << "a session token to keep";
    cy.Save("Cyrus \xE2\x98\x85", 90050);
    EXPECT_EQ(cy.m_strObjectId, strCy) << "an update keeps the record";

    const std::vector<std::string> vecRanking = Ranking();
    ASSERT_GE(vecRanking.size(), 3u);
    const std::vector<std::string> expected = {strCy + "|Cyrus \xE2\x98\x85|90050", ann.m_strObjectId + "|Ann|90040",
                                               bo.m_strObjectId + "|Bo|90040"};
    EXPECT_EQ(std::vector<std::string>(vecRanking.begin(), vecRanking.begin() + 3), expected);
}

TEST_F(RestServerTest, RefusedSavesChangeNothingAndWrongKeysFailTheFetch)
{
    SPlayer dee;
    dee.Save("Dee", 30);
    for (const auto& [strName, nScore] : std::vector<std::pair<std::string, int>>{{"Dee", 20},
                                                                                  {std::string(17, 'x'), 40},
                                                                                  {"Ev\x01l", 40},
                                                                                  {"Dee\xE2\x80\xAE", 40},
                                                                                  {"   ", 40},
                                                                                  {"Dee", 100000000}}) {
        dee.Save(strName, nScore);
    }
    EXPECT_EQ(RowsNamed("Dee"), (std::vector<std::string>{dee.m_strObjectId + "|Dee|30"}));

    CScoreTableRecorder recorder;
    eng::setLogSink([&recorder](const std::string& strLine) { recorder.m_vecEvents.push_back("log:" + strLine); });
    CRestScoreTable wrongKey(Setting("SCORE_SERVER_URL"), Setting("SCORE_APP_ID"), "not-the-key", recorder);
    wrongKey.FetchRanking("Zumbra");
    for (int i = 0; i < 500 && recorder.m_vecEvents.size() < 2; ++i)
        Frame();
    eng::setLogSink(nullptr);
    EXPECT_EQ(recorder.m_vecEvents, (std::vector<std::string>{"log:[ScoreTable] ranking failed: status 403", "fail"}));
}

// The game stops (the table is destroyed) just after one of its answers, at once or after its
// request had time to land; the next start saves again from what the save data kept.
TEST_F(RestServerTest, AGameStoppedAtAnyStepOfItsFirstSaveKeepsOneRecord)
{
    int nCase = 0;
    for (const char* pszStop : {"anonymous-id", "session", "id:"}) {
        for (int nLandMs : {0, 300}) {
            const std::string strName = "Stop" + std::to_string(nCase++);
            SPlayer player;
            player.BeginSave(strName, 500 + nCase);
            const std::string strStop = pszStop;
            auto Stopped = [&] {
                for (const std::string& strEvent : player.m_cRecorder.m_vecEvents) {
                    if (strEvent.rfind(strStop, 0) == 0)
                        return true;
                }
                return false;
            };
            for (int i = 0; i < 2000 && !Stopped(); ++i)
                Frame();
            ASSERT_TRUE(Stopped()) << strName;
            std::this_thread::sleep_for(std::chrono::milliseconds(nLandMs));
            player.m_pTable.reset();
            player.Keep();
            player.Start();
            player.Save(strName, 500 + nCase);
            const std::vector<std::string> vecRows = RowsNamed(strName);
            EXPECT_EQ(
                vecRows,
                (std::vector<std::string>{player.m_strObjectId + "|" + strName + "|" + std::to_string(500 + nCase)}))
                << pszStop << " " << nLandMs;
        }
    }
}

TEST_F(RestServerTest, AnotherPlayersIdOrASaveFromBeforeSessionsMakesARecordOfItsOwn)
{
    SPlayer owner;
    owner.Save("Owner", 700);
    SPlayer thief;
    thief.Save("Thief", 1);
    const std::string strThiefsOwn = thief.m_strObjectId;
    thief.m_strObjectId = owner.m_strObjectId;  // a stolen id in the save data
    thief.Save("Thief", 701);
    EXPECT_NE(thief.m_strObjectId, owner.m_strObjectId);

    SPlayer old;
    old.m_strObjectId = owner.m_strObjectId;  // an id and no session: a save from before sign-ins
    old.Save("Oldtimer", 702);
    EXPECT_NE(old.m_strObjectId, owner.m_strObjectId);
    EXPECT_FALSE(old.m_strSessionToken.empty());

    EXPECT_EQ(RowsNamed("Owner"), (std::vector<std::string>{owner.m_strObjectId + "|Owner|700"}));
    EXPECT_EQ(RowsNamed("Thief"),
              (std::vector<std::string>{thief.m_strObjectId + "|Thief|701", strThiefsOwn + "|Thief|1"}));
    EXPECT_EQ(RowsNamed("Oldtimer"), (std::vector<std::string>{old.m_strObjectId + "|Oldtimer|702"}));
}

}  // namespace
