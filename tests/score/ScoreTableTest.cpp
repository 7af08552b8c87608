#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "desktop/score/RestScoreTable.h"
#include "desktop/score/SqliteScoreTable.h"
#include "engine/base/Context.h"
#include "engine/base/Log.h"
#include "engine/runtime/Stage.h"
#include "score/LoopbackHttpServer.h"
#include "score/ScoreTableRecorder.h"

namespace {

// Static, so it is still there when the tables that report to it are destroyed at the end of a
// test body.
CScoreTableRecorder& Recorder()
{
    static CScoreTableRecorder s_cRecorder;
    return s_cRecorder;
}

// Hands out the live list rather than a copy, so clearing it also resets the count that StepUntil
// looks at.
std::vector<std::string>& Events() { return Recorder().m_vecEvents; }

// Runs frames until the capture holds nEvents events or the wait is over (real time, for the
// HTTP worker).
void StepUntil(size_t nEvents, int nMaxMs = 5000)
{
    // nEvents is the total in the list, not the number of new events: after one answer, waiting
    // for the next means asking for 2, unless the list was cleared. A timeout returns quietly, so
    // the caller's own checks have to notice that events are missing.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMaxMs);
    while (Events().size() < nEvents && std::chrono::steady_clock::now() < until) {
        eng::context().stage().step(1.0f / 60.0f);
        // Without the pause the loop would spin; a frame counts as 1/60 s for the stage however
        // little real time has passed.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::string TextOf(const std::string& strJson, const char* pszKey)
{
    const nlohmann::json value = nlohmann::json::parse(strJson, nullptr, false);
    return value.is_object() && value.contains(pszKey) && value[pszKey].is_string() ? value[pszKey].get<std::string>()
                                                                                    : std::string();
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
// "id:abc" gives "abc", and an event of another kind gives an empty string.
std::string IdOf(const std::string& strEvent)
{
    return strEvent.rfind("id:", 0) == 0 ? strEvent.substr(3) : std::string();
}

class SqliteScoreTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Events().clear();
        // The process id keeps test runs side by side out of each other's database. Tests in one
        // process use the same folder name, so TearDown must delete it for the next one to start
        // without records.
        m_dir = std::filesystem::temp_directory_path() / ("wp_scores_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string Path() const { return (m_dir / CSqliteScoreTable::FILE_NAME).string(); }

    std::filesystem::path m_dir;
};

TEST_F(SqliteScoreTableTest, CreatesOnceThenUpdatesTheSameRecordAcrossReopening)
{
    std::string strId;
    {
        CSqliteScoreTable table(Path(), Recorder());
        table.SaveScore("Zumbra", "Ann", 3, "", "");
        EXPECT_TRUE(Events().empty()) << "answers wait for the next tick";
        StepUntil(1);
        ASSERT_EQ(Events().size(), 1u);
        strId = IdOf(Events()[0]);
        EXPECT_EQ(strId.size(), 10u);
        Events().clear();
    }
    CSqliteScoreTable table(Path(), Recorder());
    table.SaveScore("Zumbra", "Annie", 8, strId, "");
    table.FetchRanking("Zumbra");
    StepUntil(4);
    EXPECT_EQ(Events(), (std::vector<std::string>{"id:" + strId, "begin", "data:" + strId + "|Annie|8", "done"}));
}

TEST_F(SqliteScoreTableTest, AGameStoppedAtAnyStepOfTheCreationLeavesOneRecord)
{
    // Where the first game stops: before its first tick (the id not yet saved), after it (id
    // and record made), or with the id saved and the record not made (the state a stop between
    // the two leaves), which the second game's save then finds.
    enum EStop { BEFORE_THE_ID, AFTER_THE_RECORD, BETWEEN };
    for (EStop eStop : {BEFORE_THE_ID, AFTER_THE_RECORD, BETWEEN}) {
        Events().clear();
        std::filesystem::remove(Path());
        std::string strSavedId = eStop == BETWEEN ? "cutShort01" : "";
        {
            CSqliteScoreTable table(Path(), Recorder());
            if (eStop != BETWEEN)
                table.SaveScore("Zumbra", "Ann", 3, "", "");
            if (eStop == AFTER_THE_RECORD)
                StepUntil(1);
            if (!Events().empty())
                strSavedId = IdOf(Events()[0]);
        }
        EXPECT_EQ(strSavedId.empty(), eStop == BEFORE_THE_ID) << eStop;
        Events().clear();
        CSqliteScoreTable table(Path(), Recorder());
        table.SaveScore("Zumbra", "Ann", 4, strSavedId, "");
        StepUntil(1);
        table.FetchRanking("Zumbra");
        StepUntil(4);
        ASSERT_EQ(Events().size(), 4u) << eStop;
        const std::string strId = IdOf(Events()[0]);
        if (!strSavedId.empty()) {
            EXPECT_EQ(strId, strSavedId) << eStop;
        }
        EXPECT_EQ(std::vector<std::string>(Events().begin() + 1, Events().end()),
                  (std::vector<std::string>{"begin", "data:" + strId + "|Ann|4", "done"}))
            << eStop;
    }
}

TEST_F(SqliteScoreTableTest, RanksByScoreThenAgeKeepsClassesApartAndAnswersAtMostAHundred)
{
    CSqliteScoreTable table(Path(), Recorder());
    table.SaveScore("Other", "Zed", 999, "", "");
    table.SaveScore("Zumbra", "first", 5, "", "");
    table.SaveScore("Zumbra", "second", 5, "", "");
    table.SaveScore("Zumbra", "top", 9, "", "");
    for (int i = 0; i < 110; ++i)
        table.SaveScore("Zumbra", "filler'); DROP TABLE records; --", 1, "", "");
    StepUntil(114);
    Events().clear();
    table.FetchRanking("Zumbra");
    StepUntil(102);
    ASSERT_EQ(Events().size(), 102u);
    EXPECT_EQ(Events().front(), "begin");
    EXPECT_EQ(Events().back(), "done");
    auto Name = [](const std::string& strEvent) { return strEvent.substr(16, strEvent.find('|', 16) - 16); };
    EXPECT_EQ(Name(Events()[1]), "top");
    EXPECT_EQ(Name(Events()[2]), "first");
    EXPECT_EQ(Name(Events()[3]), "second");
    EXPECT_EQ(Name(Events()[4]), "filler'); DROP TABLE records; --");
}

TEST_F(SqliteScoreTableTest, AFileThatCannotOpenFailsEveryFetch)
{
    CSqliteScoreTable table((m_dir / "missing" / "folder" / "scores.sqlite").string(), Recorder());
    table.SaveScore("Zumbra", "Ann", 3, "", "");
    table.FetchRanking("Zumbra");
    StepUntil(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"fail"}));
}

// The local table's file as a crash, a disk or another program may leave it.
class DamagedSqliteTest : public SqliteScoreTableTest {
protected:
    // A table of a few pages: the player's own record and other players' ones; returns the own id.
    std::string MakeTable()
    {
        CSqliteScoreTable table(Path(), Recorder());
        table.SaveScore("Zumbra", "Ann", 42, "", "");
        for (int i = 0; i < 120; ++i)
            table.SaveScore("Zumbra", "player " + std::to_string(i), i % 40, "", "");
        StepUntil(121);
        const std::string strId = IdOf(Events().at(0));
        Events().clear();
        return strId;
    }
    SOwnScoreRecord Own(const std::string& strId) const { return {"Zumbra", {strId, "Ann", 42}}; }

    // The table answers with the own record back, updates it under its id, and is sound.
    void ExpectHealed(CSqliteScoreTable& table, const std::string& strId, const std::string& strCase)
    {
        table.FetchRanking("Zumbra");
        table.SaveScore("Zumbra", "Ann", 50, strId, "");
        StepUntil(4);
        EXPECT_EQ(Events(), (std::vector<std::string>{"begin", "data:" + strId + "|Ann|42", "done", "id:" + strId}))
            << strCase;
        Events().clear();
        sqlite3* pDatabase = nullptr;
        sqlite3_open(Path().c_str(), &pDatabase);
        sqlite3_stmt* pCheck = nullptr;
        sqlite3_prepare_v2(pDatabase, "PRAGMA integrity_check", -1, &pCheck, nullptr);
        ASSERT_EQ(sqlite3_step(pCheck), SQLITE_ROW) << strCase;
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(pCheck, 0)), "ok") << strCase;
        sqlite3_finalize(pCheck);
        sqlite3_close(pDatabase);
    }

    // How many damaged files were moved aside, kept for inspection.
    int MovedAside() const
    {
        int nCount = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            nCount += entry.path().filename().string().rfind("scores.sqlite.damaged-", 0) == 0;
        return nCount;
    }

    void Overwrite(std::streamoff nAt, const std::string& strBytes) const
    {
        std::fstream file(Path(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(nAt);
        file.write(strBytes.data(), static_cast<std::streamsize>(strBytes.size()));
    }
};

TEST_F(DamagedSqliteTest, ADamagedFileIsMovedAsideAndTheOwnBestPutBack)
{
    const std::vector<std::pair<std::string, std::function<void()>>> damages{
        {"truncated", [&] { std::filesystem::resize_file(Path(), std::filesystem::file_size(Path()) / 2); }},
        {"zeroed pages", [&] { Overwrite(4096, std::string(3 * 4096, '\0')); }},
        {"garbage header", [&] { Overwrite(0, std::string(100, 'x')); }},
        {"not our schema",
         [&] {
             std::filesystem::remove(Path());
             sqlite3* pDatabase = nullptr;
             sqlite3_open(Path().c_str(), &pDatabase);
             sqlite3_exec(pDatabase, "CREATE TABLE records (id INTEGER, name TEXT)", nullptr, nullptr, nullptr);
             sqlite3_close(pDatabase);
         }},
        {"read-only", [&] { std::filesystem::permissions(Path(), std::filesystem::perms::owner_read); }},
    };
    for (const auto& [strCase, fnDamage] : damages) {
        if (strCase == "read-only" && ::geteuid() == 0)
            continue;  // permissions do not bind the superuser
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        const std::string strId = MakeTable();
        fnDamage();
        CSqliteScoreTable table(Path(), Recorder(), [&] { return Own(strId); });
        ExpectHealed(table, strId, strCase);
        EXPECT_EQ(MovedAside(), 1) << strCase;
    }
}

// The same for a file damaged, or removed with its folder, while the table that made it has it open.
TEST_F(DamagedSqliteTest, AFileDamagedOrRemovedWhileOpenIsMadeAgain)
{
    const std::vector<std::pair<std::string, std::function<void()>>> damages {
        {"garbage header", [&] { Overwrite(0, std::string(100, 'x')); }},
        {"folder removed", [&] { std::filesystem::remove_all(m_dir); }},
    };
    for (const auto& [strCase, fnDamage] : damages) {
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        std::string strId;
        CSqliteScoreTable table(Path(), Recorder(), [&] { return Own(strId); });
        table.SaveScore("Zumbra", "Ann", 42, "", "");
        StepUntil(1);
        strId = IdOf(Events().at(0));
        Events().clear();
        fnDamage();
        ExpectHealed(table, strId, strCase);
    }
}

// The REST back end against a loopback server of the test's own.
class RestScoreTableTest : public ::testing::Test {
protected:
    void SetUp() override { Events().clear(); }
    // Expects rows already joined by commas. An empty string gives a well-formed ranking without
    // rows, which the slow case below uses.
    static std::string Ranking(const std::string& strRows) { return R"({"results":[)" + strRows + "]}"; }
};

// A Parse server's answers to sign-ups and saves, and the ranking it was given.
SHttpAnswer ParseAnswer(const SHttpExchange& exchange, const std::string& strRanking = "")
{
    if (exchange.m_strTarget.ends_with("/users"))
        return {201, R"({"objectId":"u1","sessionToken":"r:tok"})"};
    if (exchange.m_strMethod == "POST")
        return {201, R"({"objectId":"x","createdAt":"x"})"};
    if (exchange.m_strMethod == "PUT")
        return {200, R"({"updatedAt":"x"})"};
    return {200, strRanking};
}

std::string Line(const SHttpExchange& exchange)
{
    return exchange.m_strMethod + " " + exchange.m_strTarget;
}

TEST_F(RestScoreTableTest, SignsUpCreatesUnderItsOwnIdUpdatesAndReadsTheRanking)
{
    CLoopbackHttpServer server([](const SHttpExchange& exchange) {
        return ParseAnswer(exchange,
                           Ranking(R"({"objectId":"abc","playerName":"Ann","score":7,"createdAt":"x"},)"
                                   R"({"objectId":"b","playerName":"Bo","score":"9"},)"
                                   R"({"objectId":"c","playerName":"Cy","score":2})"));
    });
    std::vector<std::string> vecLog;
    eng::setLogSink([&vecLog](const std::string& strLine) { vecLog.push_back(strLine); });
    CRestScoreTable table(server.Url() + "/parse/", "APPID", "CLIENTKEY", Recorder());
    table.SaveScore("Zumbra", "Ann", 7, "", R"({"boards":[{"seed":1}]})");
    StepUntil(3);
    ASSERT_EQ(Events().size(), 3u);
    EXPECT_EQ(Events()[0], "anonymous-id");
    EXPECT_EQ(Events()[1], "session");
    const std::string strId = IdOf(Events()[2]);
    EXPECT_EQ(strId.size(), 10u) << "the id is reported before the record is made";
    EXPECT_EQ(Recorder().m_strSessionToken, "r:tok");
    const std::string strAnonymousId = Recorder().m_strAnonymousId;
    EXPECT_EQ(strAnonymousId.size(), 36u);
    for (int i = 0; i < 200 && server.Requests().size() < 2; ++i)
        StepUntil(4, 5);
    Events().clear();
    table.SaveScore("Zumbra", "Annie \"the\" best", 7, strId, "not a replay");
    StepUntil(1);
    table.FetchRanking("Zumbra");
    StepUntil(5);
    EXPECT_EQ(Events(), (std::vector<std::string>{"id:" + strId, "begin", "data:abc|Ann|7", "data:c|Cy|2", "done"}))
        << "a row with a score that is not a number is left out";

    const std::vector<SHttpExchange> requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(Line(requests[0]), "POST /parse/users");
    EXPECT_EQ(requests[0].m_strBody, R"({"authData":{"anonymous":{"id":")" + strAnonymousId + R"("}}})");
    EXPECT_EQ(Line(requests[1]), "POST /parse/classes/Zumbra");
    EXPECT_EQ(requests[1].m_strBody,
              R"({"objectId":")" + strId + R"(","playerName":"Ann","replay":{"boards":[{"seed":1}]},"score":7})");
    EXPECT_EQ(Line(requests[2]), "PUT /parse/classes/Zumbra/" + strId);
    EXPECT_EQ(requests[2].m_strBody, R"({"playerName":"Annie \"the\" best","score":7})");
    EXPECT_EQ(Line(requests[3]), std::string("GET /parse/classes/Zumbra") + CRestScoreTable::RANKING_QUERY);
    for (size_t i = 0; i < requests.size(); ++i) {
        const std::string& strHeaders = requests[i].m_strHeaders;
        EXPECT_NE(strHeaders.find("X-Parse-Application-Id: APPID\r\n"), std::string::npos);
        EXPECT_NE(strHeaders.find("X-Parse-REST-API-Key: CLIENTKEY\r\n"), std::string::npos);
        EXPECT_EQ(strHeaders.find("X-Parse-Session-Token: r:tok\r\n") != std::string::npos, i == 1 || i == 2) << i;
    }
    eng::setLogSink(nullptr);
    for (const std::string& strLine : vecLog)
        EXPECT_EQ(strLine.find("r:tok"), std::string::npos) << strLine;
}

TEST_F(RestScoreTableTest, ASaveAskedWhileTheRecordIsBeingMadeUpdatesThatRecord)
{
    CLoopbackHttpServer server([](const SHttpExchange& exchange) {
        SHttpAnswer answer = ParseAnswer(exchange);
        if (exchange.m_strMethod == "POST")
            answer.m_nDelayMs = 200;
        return answer;
    });
    CRestScoreTable table(server.Url(), "a", "k", Recorder());
    table.SetSession("anon", "r:tok");
    table.SaveScore("Zumbra", "Ann", 3, "", "");
    table.SaveScore("Zumbra", "Ann", 4, "", "");
    table.SaveScore("Zumbra", "Anna", 4, "", "");
    StepUntil(2);
    ASSERT_EQ(Events().size(), 2u);
    const std::string strId = IdOf(Events()[0]);
    EXPECT_EQ(Events()[1], "id:" + strId);
    const std::vector<SHttpExchange> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u) << "the middle save was overtaken by the last";
    EXPECT_EQ(Line(requests[1]) + " " + requests[1].m_strBody,
              "PUT /classes/Zumbra/" + strId + R"( {"playerName":"Anna","score":4})");
}

// Each case: what the server answers to the save's requests, in turn (then whatever
// ParseAnswer says), and the requests the save then makes.
struct SSaveStory {
    const char* m_pszCase;
    std::vector<SHttpAnswer> m_vecAnswers;
    std::vector<std::string> m_vecRequests;
};

TEST_F(RestScoreTableTest, ASaveFindsItsWayToOneRecordOfItsOwn)
{
    const SHttpAnswer notFound{404, R"({"code":101,"error":"Object not found."})"};
    const SHttpAnswer duplicate{
        400, R"({"code":137,"error":"A duplicate value for a field with unique values was provided"})"};
    const SHttpAnswer badSession{400, R"({"code":209,"error":"Invalid session token"})"};
    const std::vector<SSaveStory> stories = {
        {"a record whose creation was cut short is made under its id",
         {notFound},
         {"PUT /classes/Zumbra/old1234567", "POST /classes/Zumbra old1234567"}},
        {"a creation that landed before is updated",
         {notFound, duplicate},
         {"PUT /classes/Zumbra/old1234567", "POST /classes/Zumbra old1234567", "PUT /classes/Zumbra/old1234567"}},
        {"someone else's id gets a record of its own",
         {notFound, duplicate, notFound},
         {"PUT /classes/Zumbra/old1234567", "POST /classes/Zumbra old1234567", "PUT /classes/Zumbra/old1234567",
          "POST /classes/Zumbra NEW"}},
        {"a session the server forgot signs in again",
         {badSession},
         {"PUT /classes/Zumbra/old1234567", "POST /users", "PUT /classes/Zumbra/old1234567"}},
    };
    for (const SSaveStory& story : stories) {
        Events().clear();
        size_t nAnswered = 0;
        CLoopbackHttpServer server([&story, &nAnswered](const SHttpExchange& exchange) {
            return nAnswered < story.m_vecAnswers.size() ? story.m_vecAnswers[nAnswered++] : ParseAnswer(exchange);
        });
        CRestScoreTable table(server.Url(), "a", "k", Recorder());
        table.SetSession("anon", "r:tok");
        table.SaveScore("Zumbra", "Ann", 3, "old1234567", "");
        for (int i = 0; i < 300 && server.Requests().size() < story.m_vecRequests.size(); ++i)
            StepUntil(100, 5);
        StepUntil(100, 100);
        std::vector<std::string> vecLines;
        for (const SHttpExchange& exchange : server.Requests()) {
            std::string strLine = Line(exchange);
            const std::string strId = TextOf(exchange.m_strBody, "objectId");
            if (!strId.empty())
                strLine += strId == "old1234567" ? " " + strId : " NEW";
            vecLines.push_back(strLine);
        }
        EXPECT_EQ(vecLines, story.m_vecRequests) << story.m_pszCase;
    }
}

TEST_F(RestScoreTableTest, ASaveTheServerCouldNotTakeIsTriedAgainUntilItLands)
{
    int nFailures = 3;
    CLoopbackHttpServer server([&nFailures](const SHttpExchange& exchange) {
        if (exchange.m_strMethod == "PUT" && nFailures-- > 0) {
            return nFailures % 2 ? SHttpAnswer{429, R"({"code":155,"error":"Too many requests."})"}
                                 : SHttpAnswer{503, "overloaded"};
        }
        return ParseAnswer(exchange);
    });
    CRestScoreTable table(server.Url(), "a", "k", Recorder());
    table.SetRetryDelays(0.05f, 0.2f);
    table.SetSession("anon", "r:tok");
    table.SaveScore("Zumbra", "Ann", 3, "abcdefghij", "");
    StepUntil(1, 5000);
    EXPECT_EQ(Events(), (std::vector<std::string>{"id:abcdefghij"}));
    EXPECT_EQ(server.Requests().size(), 4u);

    Events().clear();
    CLoopbackHttpServer refusing([](const SHttpExchange&) {
        return SHttpAnswer{400, R"({"code":142,"error":"score refused: the replay does not reach the score"})"};
    });
    CRestScoreTable refused(refusing.Url(), "a", "k", Recorder());
    refused.SetRetryDelays(0.05f, 0.2f);
    refused.SetSession("anon", "r:tok");
    refused.SaveScore("Zumbra", "Ann", 3, "abcdefghij", "");
    StepUntil(1, 500);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(refusing.Requests().size(), 1u) << "a refusal is not sent again";
}

// A game stopped while a save waits finds the table named in the file at its next start.
TEST_F(RestScoreTableTest, TheTablesWithASaveOnItsWayAreKeptInAFileUntilTheSavesLand)
{
    bool bUp = false;
    CLoopbackHttpServer server([&bUp](const SHttpExchange& exchange) {
        return bUp ? ParseAnswer(exchange) : SHttpAnswer{503, "overloaded"};
    });
    const std::string strFile = ::testing::TempDir() + "scores.pending";
    std::remove(strFile.c_str());
    using EPending = CRestScoreTable::EPending;
    {
        CRestScoreTable table(server.Url(), "a", "k", Recorder());
        table.SetRetryDelays(0.05f, 0.05f);
        table.SetPendingFile(strFile);
        table.SetSession("anon", "r:tok");
        table.SaveScore("Zumbra", "Ann", 3, "abcdefghij", "");
        table.SaveDailyScore("ZumbraDaily", "Ann", 2, "2027-01-02", "klmnopqrst", "");
        StepUntil(99, 300);
        EXPECT_EQ(CRestScoreTable::ReadPending(strFile), (std::vector<EPending>{EPending::ALL_TIME, EPending::DAILY}))
            << "both wait while the server cannot take them";
    }
    EXPECT_EQ(CRestScoreTable::ReadPending(strFile).size(), 2u) << "a game stopped meanwhile leaves them named";

    bUp = true;
    Events().clear();
    CRestScoreTable table(server.Url(), "a", "k", Recorder());
    table.SetPendingFile(strFile);
    table.SetSession("anon", "r:tok");
    table.SaveScore("Zumbra", "Ann", 3, "abcdefghij", "");
    table.SaveDailyScore("ZumbraDaily", "Ann", 2, "2027-01-02", "klmnopqrst", "");
    StepUntil(2, 5000);
    EXPECT_TRUE(table.IsIdle());
    EXPECT_TRUE(CRestScoreTable::ReadPending(strFile).empty());
    EXPECT_NE(access(strFile.c_str(), F_OK), 0) << "no file once every save has landed";
}

// One reply that the table has to reject, with the name to print when the check fails.
struct SBadReply {
    const char* m_pszCase;
    SHttpAnswer m_answer;
};

TEST_F(RestScoreTableTest, ErrorsGarbageSlowAndHugeRepliesFailTheFetch)
{
    const std::vector<SBadReply> cases = {
        {"server error", {500, R"({"error":"boom"})"}},
        {"rate limited", {429, R"({"error":"Too many requests."})"}},
        {"garbage", {200, "<html>not json"}},
        {"wrong shape", {200, R"({"results":{"objectId":"a"}})"}},
        {"huge", {200, Ranking(std::string(1100000, ' '))}},
        {"slow", {200, Ranking(""), 1500}},
    };
    for (const SBadReply& bad : cases) {
        Events().clear();
        CLoopbackHttpServer server([&bad](const SHttpExchange&) { return bad.m_answer; });
        CRestScoreTable table(server.Url(), "a", "k", Recorder());
        table.SetTimeouts(500, 800);
        table.FetchRanking("Zumbra");
        StepUntil(1);
        for (int i = 0; i < 30; ++i) eng::context().stage().step(1.0f / 60.0f);
        EXPECT_EQ(Events(), (std::vector<std::string>{"fail"})) << bad.m_pszCase;
    }
}

TEST_F(RestScoreTableTest, NoServerListeningFailsTheFetch)
{
    // The server exists just long enough to be given a free port. Once its block has ended, the
    // address is one where it no longer listens.
    std::string strUrl;
    { CLoopbackHttpServer gone([](const SHttpExchange&) { return SHttpAnswer{}; }); strUrl = gone.Url(); }
    CRestScoreTable table(strUrl, "a", "k", Recorder());
    table.FetchRanking("Zumbra");
    StepUntil(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"fail"}));
}

}  // namespace

namespace {

TEST_F(SqliteScoreTableTest, TheDailyTableRanksEachDayOnItsOwn)
{
    CSqliteScoreTable table(Path(), Recorder());
    table.SaveDailyScore("ZumbraDaily", "Ann", 3, "2027-01-01", "", "");
    table.SaveDailyScore("ZumbraDaily", "Bo", 7, "2027-01-01", "", "");
    table.SaveDailyScore("ZumbraDaily", "Cy", 3, "2027-01-01", "", "");
    table.SaveDailyScore("ZumbraDaily", "Ann", 9, "2027-01-02", "", "");
    table.SaveScore("Zumbra", "Dee", 50, "", "");
    StepUntil(5);
    ASSERT_EQ(Events().size(), 5u);
    std::vector<std::string> vecIds;
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(Events()[i].rfind("dailyid:", 0), 0u) << Events()[i];
        vecIds.push_back(Events()[i].substr(8));
    }
    Events().clear();

    table.FetchDailyRanking("ZumbraDaily", "2027-01-01");
    table.FetchDailyRanking("ZumbraDaily", "2027-01-02");
    table.FetchDailyRanking("ZumbraDaily", "2027-01-03");
    StepUntil(11);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{
                  "begin", "data:" + vecIds[1] + "|Bo|7", "data:" + vecIds[0] + "|Ann|3", "data:" + vecIds[2] + "|Cy|3",
                  "done",  // ties: the earlier record first
                  "begin", "data:" + vecIds[3] + "|Ann|9", "done", "begin", "done",  // a new day starts empty
              }));

    // A day's record is updated by its id, within its day only.
    Events().clear();
    table.SaveDailyScore("ZumbraDaily", "Annie", 4, "2027-01-01", vecIds[0], "");
    table.SaveDailyScore("ZumbraDaily", "Ann", 1, "2027-01-03", vecIds[3], "");
    StepUntil(2);
    ASSERT_EQ(Events().size(), 2u);
    EXPECT_EQ(Events()[0], "dailyid:" + vecIds[0]);
    EXPECT_NE(Events()[1], "dailyid:" + vecIds[3]) << "another day's id makes a new record";
}

}  // namespace
