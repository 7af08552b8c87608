/*
 * Turns each score table callback into one text at the end of a shared list, so that a test can
 * compare a whole exchange, order included, with a list of expected strings.
 */
#include "score/ParseXCapture.h"

#include "services/ParseXPlatform.h"

std::vector<std::string>& CapturedParseXEvents()
{
    // Lives for the whole run, so events pile up until a caller clears them.
    static std::vector<std::string> s_vecEvents;
    return s_vecEvents;
}

void parsexOnGameScoreSetObjectId(const char* objectId)
{
    CapturedParseXEvents().push_back(std::string("id:") + objectId);
}

void parsexOnFetchRankingSetBegin()
{
    CapturedParseXEvents().push_back("begin");
}

void parsexOnFetchRankingSetData(const char* objectId, const char* playerName, int score)
{
    CapturedParseXEvents().push_back(std::string("data:") + objectId + "|" + playerName + "|" + std::to_string(score));
}

void parsexOnFetchRankingSetDone()
{
    CapturedParseXEvents().push_back("done");
}

void parsexOnFetchRankingSetFail()
{
    CapturedParseXEvents().push_back("fail");
}
