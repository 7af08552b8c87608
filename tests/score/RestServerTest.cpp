// The REST back end against the real score server (parse-server on PostgreSQL). Run by
// test_scoreserver.py, which starts the server and passes its address and keys.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "desktop/score/RestScoreTable.h"
#include "engine/base/Log.h"
#include "engine/base/Context.h"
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

// Answers and log lines go into one list, so a test can wait for either by count and check the
// order in which they came.
class RestServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp at once and makes gtest skip the test body, so no test
        // runs with m_pTable still null.
        ASSERT_FALSE(Setting("SCORE_SERVER_URL").empty()) << "run through test_scoreserver.py";
        m_cRecorder.m_vecEvents.clear();
        // A refused save reports no id, only a line in the log.
        eng::setLogSink([this](const std::string& strLine) { m_cRecorder.m_vecEvents.push_back("log:" + strLine); });
        m_pTable = std::make_unique<CRestScoreTable>(Setting("SCORE_SERVER_URL"), Setting("SCORE_APP_ID"),
                                                     Setting("SCORE_REST_API_KEY"), m_cRecorder);
    }
    // Frames until n more events arrived (or ten seconds passed); returns the new events.
    std::vector<std::string> Next(size_t nEvents)
    {
        // The list is emptied on return, so nEvents counts from the previous call. Events beyond
        // nEvents that came in the same frame are returned too, and after a timeout the result is
        // shorter than asked.
        std::vector<std::string>& events = m_cRecorder.m_vecEvents;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (events.size() < nEvents && std::chrono::steady_clock::now() < until) {
            eng::context().stage().step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        std::vector<std::string> vecNew = events;
        events.clear();
        return vecNew;
    }
    // Gives the record id, or an empty string when the save was refused or nothing came in time.
    // "id:abc" gives "abc"; a refusal puts a "log:" line in the list, which ends the wait early
    // and fails the prefix test.
    std::string Save(const std::string& strName, int nScore, const std::string& strId)
    {
        m_pTable->SaveScore("Zumbra", strName, nScore, strId);
        const std::vector<std::string> events = Next(1);
        return events.size() == 1 && events[0].rfind("id:", 0) == 0 ? events[0].substr(3) : "";
    }

    // The sink captures this, so it has to go before the fixture does.
    void TearDown() override { eng::setLogSink(nullptr); }

    CScoreTableRecorder m_cRecorder;
    // Declared after the recorder and so destroyed before it, since the table was given that
    // recorder to report to.
    std::unique_ptr<CRestScoreTable> m_pTable;
};

TEST_F(RestServerTest, CreatesUpdatesTheSameRecordAndRanksBestFirstEarlierOnTies)
{
    const std::string strAnn = Save("Ann", 40, "");
    ASSERT_FALSE(strAnn.empty());
    const std::string strBo = Save("Bo", 40, "");
    const std::string strCy = Save("Cy", 10, "");
    // Moves Cy from last place with 10 to first with 50. The escapes are the three UTF-8 bytes of
    // one star character, which must come back unchanged in the ranking.
    EXPECT_EQ(Save("Cyrus \xE2\x98\x85", 50, strCy), strCy) << "an update keeps the record";

    m_pTable->FetchRanking("Zumbra");
    // Five events are begin, three rows and done. Ann and Bo tie at 40, and Ann was saved first,
    // so she is expected above Bo.
    const std::vector<std::string> events = Next(5);
    ASSERT_GE(events.size(), 5u);
    EXPECT_EQ(events.front(), "begin");
    EXPECT_EQ(events.back(), "done");
    const std::vector<std::string> expected = {"data:" + strCy + "|Cyrus \xE2\x98\x85|50", "data:" + strAnn + "|Ann|40",
                                               "data:" + strBo + "|Bo|40"};
    EXPECT_EQ(std::vector<std::string>(events.begin() + 1, events.begin() + 4), expected);
}

TEST_F(RestServerTest, RefusedSavesReportNoIdAndWrongKeysFailTheFetch)
{
    const std::string strId = Save("Dee", 30, "");
    ASSERT_FALSE(strId.empty());
    EXPECT_EQ(Save("Dee", 20, strId), "") << "a score may not go down";
    EXPECT_EQ(Save(std::string(17, 'x'), 5, ""), "") << "longer than the name field";
    // The hex escape ends before the l, which is no hex digit, so this name holds the control byte
    // 1.
    EXPECT_EQ(Save("Ev\x01l", 5, ""), "");
    EXPECT_EQ(Save("Big", 100000000, ""), "");

    // This second table reports to the same recorder, so Next sees its answers. The log line has
    // to come before the listener hears the failure.
    CRestScoreTable wrongKey(Setting("SCORE_SERVER_URL"), Setting("SCORE_APP_ID"), "not-the-key", m_cRecorder);
    wrongKey.FetchRanking("Zumbra");
    EXPECT_EQ(Next(2), (std::vector<std::string>{"log:[ScoreTable] ranking failed: status 403", "fail"}));
}

}  // namespace
