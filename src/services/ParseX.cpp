#include "services/ParseX.h"

#include "services/ParseXDelegate.h"
#include "services/ParseXPlatform.h"

ParseX* ParseX::s_pInstance = nullptr;

ParseX* ParseX::sharedParseX()
{
    if (!s_pInstance) s_pInstance = new ParseX();
    return s_pInstance;
}

void ParseX::purgeParseX()
{
    delete s_pInstance;
    s_pInstance = nullptr;
    parsexDestroyJNI();
}

// The host needs nothing before the application id and client key arrive.
void ParseX::establish() {}

void ParseX::setApplicationIdAndClientKey(const char* applicationId, const char* clientKey)
{
    parsexSetApplicationIdAndClientKeyJNI(applicationId, clientKey);
}

void ParseX::setScoreReplay(const char* replay)
{
    parsexSetScoreReplayJNI(replay);
}

void ParseX::saveScore(const char* className, const char* playerName, int score, const char* objectId)
{
    parsexSaveScoreJNI(className, playerName, score, objectId);
}

void ParseX::fetchRanking(const char* className) { parsexFetchRankingJNI(className); }

void ParseX::saveDailyScore(const char* className, const char* playerName, int score, const char* day,
                            const char* objectId)
{
    parsexSaveDailyScoreJNI(className, playerName, score, day, objectId);
}

void ParseX::fetchDailyRanking(const char* className, const char* day)
{
    parsexFetchDailyRankingJNI(className, day);
}

namespace {
ParseXDelegate* Listener() { return ParseX::sharedParseX()->m_pDelegate; }
}  // namespace

void parsexOnGameScoreSetObjectId(const char* objectId)
{
    if (ParseXDelegate* p = Listener()) p->parseGameScoreSetObjectId(objectId);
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
