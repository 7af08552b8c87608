// The player's saved data: a dictionary of text keys to booleans, integers and texts, saved as
// the MAC-protected compressed file "data1.bin" in the engine's writable directory. Also a few
// values that live only while the game runs, and the listener of the game-services, score-table
// and social bridges. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "services/GameCenterXDelegate.h"
#include "services/ParseXDelegate.h"
#include "services/ViralXDelegate.h"
#include "storage/DailyRecord.h"
#include "storage/GameModes.h"
#include "storage/LeaderboardUnit.h"
#include "storage/SaveKey.h"

class CCommonUserData : public GameCenterXDelegate, public ParseXDelegate, public ViralXDelegate {
public:
    static constexpr const char* SAVE_FILE_NAME = "data1.bin";
    // The class of the online table the player's best goes to.
    static constexpr const char* PARSE_CLASS_NAME = "Zumbra";

    CCommonUserData();
    ~CCommonUserData();
    CCommonUserData(const CCommonUserData&) = delete;
    CCommonUserData& operator=(const CCommonUserData&) = delete;

    // Becomes the listener of the GameCenterX, ParseX and ViralX bridges.
    void Establish();
    void PrepareToShutdown();

    // Defaults, a fresh guest name, and no run-time values.
    void ResetData();
    // Replaces the dictionary with the save file's, or with the previous good save's when the file
    // is missing or damaged; when both fail, the defaults.
    void LoadData();
    // Writes the whole dictionary; on failure the previous file and the data in memory stay, and
    // the save-failed handler is told.
    bool SaveData();
    // Called after each save that could not be written (the layer that tells the player decides how
    // often); none by default.
    void SetSaveFailedHandler(std::function<void()> fnHandler);

    // The configured save key (64 hexadecimal digits; empty: the built-in key). A malformed
    // value is refused (false) and the key in use stays.
    bool SetSaveKey(const std::string& strHex);

    // Seeds the 48-bit generator that guest names draw from. Without a call, the first guest
    // name seeds it from the clock, so fresh installs get different names.
    static void SeedGuestNames(long nSeed);

    int GetBestScore(K_GAME_MODE eMode) const;
    // Game modes 0 and 1 only; does not save.
    void SetBestScore(K_GAME_MODE eMode, int nScore);
    std::string GetPlayerName() const;
    void SetPlayerName(std::string strName);
    std::string GetParseGameScoreObjectId() const;
    // The replay (JSON text) of the round that set the best score of game mode 0; empty when there
    // is none. Does not save.
    std::string GetBestReplay() const;
    void SetBestReplay(std::string strReplay);
    int GetSettingSFX() const;
    void SetSettingSFX(int nValue);
    int GetSettingBGM() const;
    bool IsGameCenterSignedIn() const;
    int GetTotalPlayGlobal() const;
    // Counts one more round started; does not save.
    void IncreaseTotalPlayGlobal();

    // The daily challenge's part of the save data.
    CDailyRecord Daily() { return CDailyRecord(m_mapData); }
    // A daily game of day nDay ended with nScore: the day's first game counts (saved and sent to
    // the day's table), later ones are practice. Sets m_bDailyCounted.
    void RecordDailyScore(int nDay, int nScore, const std::string& strReplay = "");

    // Online score table requests: the best of game mode 0 goes with its replay. A fetch replaces
    // a retry still waiting.
    void ParseSaveScore();
    void ParseSaveDailyScore();
    void ParseFetchLeaderboard();
    // The table the leaderboard fetches: a day's (CDailyChallenge) or, with NO_DAY, the all-time one.
    void SetLeaderboardDay(int nDay) { m_nLeaderboardDay = nDay; }
    int GetLeaderboardDay() const { return m_nLeaderboardDay; }
    // The player's own record id in that table (empty: no row is the player's).
    std::string GetLeaderboardOwnObjectId();
    // Called when a fetched leaderboard has arrived in m_vecLeaderboard (the leaderboard dialog
    // registers while it is on screen); none by default.
    void SetLeaderboardFetchedHandler(std::function<void()> fnHandler);

    // Waits before the fetch is asked again after a failure: the first, and the longest.
    static constexpr float FETCH_RETRY_FIRST_DELAY = 1.0f;
    static constexpr float FETCH_RETRY_MAX_DELAY = 60.0f;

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

    int m_nLastScore = 0;
    int m_nPrevBestScore = 0;
    bool m_bNewBestScore = false;
    bool m_bAdsStarted = false;
    bool m_bExitedPlay = false;
    bool m_bDailyCounted = false;  // the last daily game was the day's counted attempt
    eng::ValueDict m_mapData;
    std::vector<SLeaderboardUnit> m_vecLeaderboard;

private:
    const eng::Value& Find(const char* pszKey) const;
    std::string GetSavePath() const;
    void CancelFetchRetry();

    CSaveKey m_cSaveKey;
    int m_nLeaderboardDay = -1;
    float m_fFetchRetryDelay = 0.0f;  // the last wait before a retry; 0 after a success
    std::function<void()> m_fnSaveFailed;
    std::function<void()> m_fnLeaderboardFetched;
};
