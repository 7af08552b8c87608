#pragma once

// Listener of the online score table bridge: the player's record id, the player's anonymous
// sign-in (kept secret: never logged) and fetched rankings.
class ParseXDelegate {
public:
    virtual void parseGameScoreSetObjectId(const char* objectId) = 0;
    virtual void parseGameScoreSetSession(const char* anonymousId, const char* sessionToken) = 0;
    virtual void parseDailyScoreSetObjectId(const char* objectId) = 0;
    virtual void parseFetchRankingSetBegin() = 0;
    virtual void parseFetchRankingSetData(const char* objectId, const char* playerName, int score) = 0;
    virtual void parseFetchRankingSetDone() = 0;
    virtual void parseFetchRankingSetFail() = 0;
};
