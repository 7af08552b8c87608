// The desktop score table behind the ParseX bridge: the embedded SQLite table in the writable
// folder, or the shared REST server when "ScoreServerUrl" is configured. Made on first use with
// the application id and client key the game configured; destroyed with the bridge.
#include <memory>
#include <string>

#include "base/AppConfig.h"
#include "app/AppDataAccessHelper.h"
#include "engine/base/Context.h"
#include "engine/core/Scheduler.h"
#include "engine/io/Files.h"
#include "desktop/score/RestScoreTable.h"
#include "desktop/score/SqliteScoreTable.h"
#include "services/ParseXDelegate.h"
#include "services/ParseXPlatform.h"
#include "services/ScoreTableClient.h"
#include "storage/CommonUserData.h"
#include "desktop/services/DesktopServices.h"

namespace {

// Hands the table's answers to the game through the bridge's handlers.
class CHandlerForwarder : public ParseXDelegate {
public:
    void parseGameScoreSetObjectId(const char* objectId) override { parsexOnGameScoreSetObjectId(objectId); }
    void parseGameScoreSetSession(const char* anonymousId, const char* sessionToken) override
    {
        parsexOnGameScoreSetSession(anonymousId, sessionToken);
    }
    void parseDailyScoreSetObjectId(const char* objectId) override { parsexOnDailyScoreSetObjectId(objectId); }
    void parseFetchRankingSetBegin() override { parsexOnFetchRankingSetBegin(); }
    void parseFetchRankingSetData(const char* objectId, const char* playerName, int score) override
    {
        parsexOnFetchRankingSetData(objectId, playerName, score);
    }
    void parseFetchRankingSetDone() override { parsexOnFetchRankingSetDone(); }
    void parseFetchRankingSetFail() override { parsexOnFetchRankingSetFail(); }
};

CHandlerForwarder s_cForwarder;
std::unique_ptr<CScoreTable> s_pTable;
std::string s_strApplicationId;
std::string s_strClientKey;
std::string s_strReplay;  // the replay of the score the next save carries

// The player's record as the save data keeps it, for a local table made afresh.
SOwnScoreRecord OwnRecord()
{
    const CCommonUserData* pcData = CAppDataAccessHelper::m_pcCommonUserData;
    if (!pcData)
        return {};
    return {CScoreTableClient::PARSE_CLASS_NAME,
            {pcData->GetParseGameScoreObjectId(), pcData->GetPlayerName(), pcData->GetBestScore(K_GAME_MODE_MINIGAME)}};
}

// Where the shared table notes the saves that have not landed yet.
std::string PendingFile()
{
    return eng::context().files().writablePath() + "scores.pending";
}

CScoreTable& Table()
{
    if (!s_pTable) {
        const std::string strServerUrl = CAppConfig::Get(CAppConfig::KEY_SCORE_SERVER_URL);
        if (strServerUrl.empty()) {
            s_pTable = std::make_unique<CSqliteScoreTable>(
                eng::context().files().writablePath() + CSqliteScoreTable::FILE_NAME, s_cForwarder, OwnRecord);
        } else {
            auto pRest = std::make_unique<CRestScoreTable>(strServerUrl, s_strApplicationId, s_strClientKey,
                                                           s_cForwarder);
            pRest->SetPendingFile(PendingFile());
            s_pTable = std::move(pRest);
        }
    }
    return *s_pTable;
}

std::string Text(const char* pszText) { return pszText ? pszText : ""; }

// A game stopped while a save of the shared table waited sends it again, from the save data, at
// the next tick: the player's best and the day's score are kept there, with their replays.
void ResendPendingSaves()
{
    if (CAppConfig::Get(CAppConfig::KEY_SCORE_SERVER_URL).empty())
        return;
    for (CRestScoreTable::EPending eTable : CRestScoreTable::ReadPending(PendingFile())) {
        eng::context().scheduler().scheduleOnce(
            [eTable](float) {
                if (CScoreTableClient* pcScoreTable = CAppDataAccessHelper::m_pcScoreTableClient)
                    eTable == CRestScoreTable::EPending::DAILY ? pcScoreTable->ParseSaveDailyScore()
                                                               : pcScoreTable->ParseSaveScore();
            },
            &s_cForwarder, 0.0f, false, eTable == CRestScoreTable::EPending::DAILY ? "ResendDaily" : "ResendAllTime");
    }
}

void parsexSetApplicationIdAndClientKeyJNI(const char* applicationId, const char* clientKey)
{
    s_strApplicationId = Text(applicationId);
    s_strClientKey = Text(clientKey);
    s_pTable.reset();  // the next request connects with the new keys
    ResendPendingSaves();
}

void parsexSetScoreReplayJNI(const char* replay)
{
    s_strReplay = Text(replay);
}

void parsexSetSessionJNI(const char* anonymousId, const char* sessionToken)
{
    Table().SetSession(Text(anonymousId), Text(sessionToken));
}

void parsexSaveScoreJNI(const char* className, const char* playerName, int score, const char* objectId)
{
    Table().SaveScore(Text(className), Text(playerName), score, Text(objectId), s_strReplay);
}

void parsexFetchRankingJNI(const char* className)
{
    Table().FetchRanking(Text(className));
}

void parsexSaveDailyScoreJNI(const char* className, const char* playerName, int score, const char* day,
                             const char* objectId)
{
    Table().SaveDailyScore(Text(className), Text(playerName), score, Text(day), Text(objectId), s_strReplay);
}

void parsexFetchDailyRankingJNI(const char* className, const char* day)
{
    Table().FetchDailyRanking(Text(className), Text(day));
}

void parsexDestroyJNI()
{
    s_pTable.reset();
}
}  // namespace

void InstallDesktopParseX()
{
    InstallParseXPlatform({
        .setApplicationIdAndClientKey = parsexSetApplicationIdAndClientKeyJNI,
        .setScoreReplay = parsexSetScoreReplayJNI,
        .setSession = parsexSetSessionJNI,
        .saveScore = parsexSaveScoreJNI,
        .fetchRanking = parsexFetchRankingJNI,
        .saveDailyScore = parsexSaveDailyScoreJNI,
        .fetchDailyRanking = parsexFetchDailyRankingJNI,
        .destroy = parsexDestroyJNI,
    });
}
