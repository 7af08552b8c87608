// The save data's side of the game-services, score-table and social bridges: the listener of
// GameCenterX, ParseX and ViralX, which writes what they report into the save data, and the
// score-table requests made from it (the player's best, the day's score, the leaderboard fetch
// and its retry). Main thread only.
#pragma once

#include <functional>
#include <string>

#include "services/GameCenterXDelegate.h"
#include "services/ParseXDelegate.h"
#include "services/ViralXDelegate.h"

class CCommonUserData;

class CScoreTableClient : public GameCenterXDelegate, public ParseXDelegate, public ViralXDelegate {
public:
    // The class of the online table the player's best goes to.
    static constexpr const char* PARSE_CLASS_NAME = "Zumbra";
    // Waits before the fetch is asked again after a failure: the first, and the longest.
    static constexpr float FETCH_RETRY_FIRST_DELAY = 1.0f;
    static constexpr float FETCH_RETRY_MAX_DELAY = 60.0f;

    explicit CScoreTableClient(CCommonUserData& common) : m_common(common) { }
    ~CScoreTableClient();
    CScoreTableClient(const CScoreTableClient&) = delete;
    CScoreTableClient& operator=(const CScoreTableClient&) = delete;

    // Becomes the listener of the GameCenterX, ParseX and ViralX bridges.
    void Establish();
    void PrepareToShutdown();

    // A daily game of day nDay ended with nScore: the day's first game counts (saved and sent to
    // the day's table), later ones are practice. Sets the save data's m_bDailyCounted.
    void RecordDailyScore(int nDay, int nScore, const std::string& strReplay = "");

    // Online score table requests: the best of game mode 0 goes with its replay. A fetch replaces
    // a retry still waiting; the rows arrive in the save data's m_vecLeaderboard.
    void ParseSaveScore();
    void ParseSaveDailyScore();
    void ParseFetchLeaderboard();
    // The table the leaderboard fetches: a day's (CDailyChallenge) or, with NO_DAY, the all-time one.
    void SetLeaderboardDay(int nDay) { m_nLeaderboardDay = nDay; }
    int GetLeaderboardDay() const { return m_nLeaderboardDay; }
    // The player's own record id in that table (empty: no row is the player's).
    std::string GetLeaderboardOwnObjectId();
    // Called when a fetched leaderboard has arrived (the leaderboard dialog registers while it is
    // on screen); none by default.
    void SetLeaderboardFetchedHandler(std::function<void()> fnHandler);

    void onGameCenterSignIn(bool bSignedIn) override;
    void onGameCenterSignOut(bool bSignedOut) override;
    void parseGameScoreSetObjectId(const char* objectId) override;
    void parseGameScoreSetSession(const char* anonymousId, const char* sessionToken) override;
    void parseDailyScoreSetObjectId(const char* objectId) override;
    void parseFetchRankingSetBegin() override;
    void parseFetchRankingSetData(const char* objectId, const char* playerName, int score) override;
    void parseFetchRankingSetDone() override;
    void parseFetchRankingSetFail() override;
    void onViralRated() override;
    void onViralLiked() override;

private:
    void CancelFetchRetry();

    CCommonUserData& m_common;
    int m_nLeaderboardDay = -1;
    float m_fFetchRetryDelay = 0.0f;  // the last wait before a retry; 0 after a success
    std::function<void()> m_fnLeaderboardFetched;
};
