// A score table listener that writes down what it hears, one text per answer:
// "id:X", "dailyid:X", "begin", "data:ID|NAME|SCORE", "done", "fail", and "anonymous-id" or
// "session" for a sign-in (whose texts it keeps).
#pragma once

#include <string>
#include <vector>

#include "services/ParseXDelegate.h"

class CScoreTableRecorder : public ParseXDelegate {
public:
    void parseGameScoreSetObjectId(const char* objectId) override { m_vecEvents.push_back(std::string("id:") + objectId); }
    void parseGameScoreSetSession(const char* anonymousId, const char* sessionToken) override
    {
        m_strAnonymousId = anonymousId;
        m_strSessionToken = sessionToken;
        m_vecEvents.push_back(*sessionToken ? "session" : "anonymous-id");
    }
    void parseDailyScoreSetObjectId(const char* objectId) override
    {
        m_vecEvents.push_back(std::string("dailyid:") + objectId);
    }
    void parseFetchRankingSetBegin() override { m_vecEvents.push_back("begin"); }
    void parseFetchRankingSetData(const char* objectId, const char* playerName, int score) override
    {
        m_vecEvents.push_back(std::string("data:") + objectId + "|" + playerName + "|" + std::to_string(score));
    }
    void parseFetchRankingSetDone() override { m_vecEvents.push_back("done"); }
    void parseFetchRankingSetFail() override { m_vecEvents.push_back("fail"); }

    std::vector<std::string> m_vecEvents;
    std::string m_strAnonymousId;
    std::string m_strSessionToken;
};
