#include "services/ParseX.h"

#include "services/ParseXDelegate.h"
#include "services/ParseXPlatform.h"
#include "base/GameContext.h"

namespace {
SParseXPlatform s_sPlatform;
}  // namespace

void InstallParseXPlatform(const SParseXPlatform& sPlatform)
{
    s_sPlatform = sPlatform;
}

ParseX* ParseX::sharedParseX()
{
    return GameContext().m_cParseX.GetOrMake();
}

void ParseX::purgeParseX()
{
    GameContext().m_cParseX.Reset();
    s_sPlatform.destroy();
}

// The host needs nothing before the application id and client key arrive.
void ParseX::establish() {}

void ParseX::setApplicationIdAndClientKey(const char* applicationId, const char* clientKey)
{
    s_sPlatform.setApplicationIdAndClientKey(applicationId, clientKey);
}

void ParseX::setScoreReplay(const char* replay)
{
    s_sPlatform.setScoreReplay(replay);
}

void ParseX::setSession(const char* anonymousId, const char* sessionToken)
{
    s_sPlatform.setSession(anonymousId, sessionToken);
}

void ParseX::saveScore(const char* className, const char* playerName, int score, const char* objectId)
{
    s_sPlatform.saveScore(className, playerName, score, objectId);
}

void ParseX::fetchRanking(const char* className)
{
    s_sPlatform.fetchRanking(className);
}

void ParseX::saveDailyScore(const char* className, const char* playerName, int score, const char* day,
                            const char* objectId)
{
    s_sPlatform.saveDailyScore(className, playerName, score, day, objectId);
}

void ParseX::fetchDailyRanking(const char* className, const char* day)
{
    s_sPlatform.fetchDailyRanking(className, day);
}

namespace {
// Looked up afresh for each event, so a listener replaced or cleared between two ranking rows
// takes effect from the next row.
ParseXDelegate* Listener() { return ParseX::sharedParseX()->m_pDelegate; }
}  // namespace

void parsexOnGameScoreSetObjectId(const char* objectId)
{
    if (ParseXDelegate* p = Listener()) p->parseGameScoreSetObjectId(objectId);
}

void parsexOnGameScoreSetSession(const char* anonymousId, const char* sessionToken)
{
    if (ParseXDelegate* p = Listener())
        p->parseGameScoreSetSession(anonymousId, sessionToken);
}

void parsexOnDailyScoreSetObjectId(const char* objectId)
{
    if (ParseXDelegate* p = Listener())
        p->parseDailyScoreSetObjectId(objectId);
}

void parsexOnFetchRankingSetBegin()
{
    if (ParseXDelegate* p = Listener()) p->parseFetchRankingSetBegin();
}

void parsexOnFetchRankingSetData(const char* objectId, const char* playerName, int score)
{
    if (ParseXDelegate* p = Listener()) p->parseFetchRankingSetData(objectId, playerName, score);
}

void parsexOnFetchRankingSetDone()
{
    if (ParseXDelegate* p = Listener()) p->parseFetchRankingSetDone();
}

void parsexOnFetchRankingSetFail()
{
    if (ParseXDelegate* p = Listener()) p->parseFetchRankingSetFail();
}
