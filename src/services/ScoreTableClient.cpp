#include "services/ScoreTableClient.h"

#include <algorithm>

#include "engine/base/Context.h"
#include "engine/core/Scheduler.h"
#include "game/model/DailyChallenge.h"
#include "services/GameCenterX.h"
#include "services/ParseX.h"
#include "services/ViralX.h"
#include "storage/CommonUserData.h"

namespace {

constexpr const char* PARSE_DAILY_CLASS_NAME = "ZumbraDaily";
constexpr const char* FETCH_RETRY_KEY = "ParseFetchRetry";
constexpr size_t LEADERBOARD_ROWS_KEPT = 100;

const char* Text(const char* psz)
{
    return psz ? psz : "";
}

}  // namespace

CScoreTableClient::~CScoreTableClient()
{
    CancelFetchRetry();
}

void CScoreTableClient::Establish()
{
    GameCenterX::sharedGameCenterX()->m_pDelegate = this;
    ParseX::sharedParseX()->m_pDelegate = this;
    ViralX::sharedViralX()->m_pDelegate = this;
}

void CScoreTableClient::PrepareToShutdown()
{
    CancelFetchRetry();
}

void CScoreTableClient::RecordDailyScore(int nDay, int nScore, const std::string& strReplay)
{
    m_common.m_bDailyCounted = m_common.Daily().Count(nDay, nScore, strReplay);
    if (!m_common.m_bDailyCounted)
        return;
    m_common.SaveData();
    ParseSaveDailyScore();
}

void CScoreTableClient::ParseSaveScore()
{
    ParseX::sharedParseX()->setScoreReplay(m_common.GetBestReplay().c_str());
    ParseX::sharedParseX()->setSession(m_common.GetParseAnonymousId().c_str(), m_common.GetParseSessionToken().c_str());
    ParseX::sharedParseX()->saveScore(PARSE_CLASS_NAME, m_common.GetPlayerName().c_str(),
                                      m_common.GetBestScore(K_GAME_MODE_MINIGAME),
                                      m_common.GetParseGameScoreObjectId().c_str());
}

void CScoreTableClient::ParseSaveDailyScore()
{
    CDailyRecord record = m_common.Daily();
    const int nDay = record.LastDay();
    if (nDay == CDailyChallenge::NO_DAY)
        return;
    ParseX::sharedParseX()->setScoreReplay(record.Replay().c_str());
    ParseX::sharedParseX()->saveDailyScore(PARSE_DAILY_CLASS_NAME, m_common.GetPlayerName().c_str(), record.LastScore(),
                                           CDailyChallenge::FormatDay(nDay).c_str(), record.ObjectId(nDay).c_str());
}

void CScoreTableClient::ParseFetchLeaderboard()
{
    CancelFetchRetry();
    m_common.m_vecLeaderboard.clear();
    if (m_nLeaderboardDay == CDailyChallenge::NO_DAY)
        ParseX::sharedParseX()->fetchRanking(PARSE_CLASS_NAME);
    else
        ParseX::sharedParseX()->fetchDailyRanking(PARSE_DAILY_CLASS_NAME,
                                                  CDailyChallenge::FormatDay(m_nLeaderboardDay).c_str());
}

std::string CScoreTableClient::GetLeaderboardOwnObjectId()
{
    return m_nLeaderboardDay == CDailyChallenge::NO_DAY ? m_common.GetParseGameScoreObjectId()
                                                        : m_common.Daily().ObjectId(m_nLeaderboardDay);
}

void CScoreTableClient::SetLeaderboardFetchedHandler(std::function<void()> fnHandler)
{
    m_fnLeaderboardFetched = std::move(fnHandler);
}

void CScoreTableClient::onGameCenterSignIn(bool)
{
    m_common.SetGameCenterSignedIn(true);
    m_common.SaveData();
}

void CScoreTableClient::onGameCenterSignOut(bool)
{
    m_common.SetGameCenterSignedIn(false);
    m_common.SaveData();
}

void CScoreTableClient::parseGameScoreSetObjectId(const char* objectId)
{
    m_common.SetParseGameScoreObjectId(Text(objectId));
    m_common.SaveData();
}

void CScoreTableClient::parseGameScoreSetSession(const char* anonymousId, const char* sessionToken)
{
    m_common.SetParseSession(Text(anonymousId), Text(sessionToken));
    m_common.SaveData();
}

// The id belongs to the last counted day's record.
void CScoreTableClient::parseDailyScoreSetObjectId(const char* objectId)
{
    m_common.Daily().SetObjectId(Text(objectId));
    m_common.SaveData();
}

void CScoreTableClient::parseFetchRankingSetBegin()
{
    m_common.m_vecLeaderboard.clear();
}

void CScoreTableClient::parseFetchRankingSetData(const char* objectId, const char* playerName, int score)
{
    if (m_common.m_vecLeaderboard.size() >= LEADERBOARD_ROWS_KEPT)
        return;
    m_common.m_vecLeaderboard.push_back({Text(objectId), Text(playerName), score});
}

void CScoreTableClient::parseFetchRankingSetDone()
{
    m_fFetchRetryDelay = 0.0f;
    if (m_fnLeaderboardFetched)
        m_fnLeaderboardFetched();
}

// Asks again until a fetch succeeds, waiting 1 s after the first failure and twice as long after
// each further one, up to a minute, so that an offline device does not hammer the network.
void CScoreTableClient::parseFetchRankingSetFail()
{
    m_fFetchRetryDelay = m_fFetchRetryDelay <= 0.0f ? FETCH_RETRY_FIRST_DELAY
                                                    : std::min(m_fFetchRetryDelay * 2.0f, FETCH_RETRY_MAX_DELAY);
    eng::context().scheduler().scheduleOnce([this](float) { ParseFetchLeaderboard(); }, this, m_fFetchRetryDelay, false,
                                            FETCH_RETRY_KEY);
}

void CScoreTableClient::CancelFetchRetry()
{
    if (eng::hasContext())
        eng::context().scheduler().unschedule(FETCH_RETRY_KEY, this);
}

void CScoreTableClient::onViralRated()
{
    m_common.SetViralRated();
    m_common.SaveData();
}

void CScoreTableClient::onViralLiked()
{
    m_common.SetViralLiked();
    m_common.SaveData();
}
