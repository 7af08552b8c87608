// The player's saved data: a dictionary of text keys to booleans, integers and texts, saved as
// the MAC-protected compressed file "data1.bin" in the engine's writable directory. Also a few
// values that live only while the game runs (the services layer's CScoreTableClient fills the
// fetched leaderboard and writes what the bridges report). Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "storage/DailyRecord.h"
#include "storage/GameModes.h"
#include "storage/LeaderboardUnit.h"
#include "storage/SaveKey.h"

class CCommonUserData {
public:
    static constexpr const char* SAVE_FILE_NAME = "data1.bin";

    CCommonUserData();
    CCommonUserData(const CCommonUserData&) = delete;
    CCommonUserData& operator=(const CCommonUserData&) = delete;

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
    void SetParseGameScoreObjectId(std::string strObjectId);
    // The score table's anonymous user and its session.
    std::string GetParseAnonymousId() const;
    std::string GetParseSessionToken() const;
    void SetParseSession(std::string strAnonymousId, std::string strSessionToken);
    // The replay (JSON text) of the round that set the best score of game mode 0; empty when there
    // is none. Does not save.
    std::string GetBestReplay() const;
    void SetBestReplay(std::string strReplay);
    int GetSettingSFX() const;
    void SetSettingSFX(int nValue);
    int GetSettingBGM() const;
    bool IsGameCenterSignedIn() const;
    void SetGameCenterSignedIn(bool bSignedIn);
    void SetViralRated();
    void SetViralLiked();
    int GetTotalPlayGlobal() const;
    // Counts one more round started; does not save.
    void IncreaseTotalPlayGlobal();

    // The daily challenge's part of the save data.
    CDailyRecord Daily() { return CDailyRecord(m_mapData); }

    int m_nLastScore = 0;
    int m_nPrevBestScore = 0;
    bool m_bNewBestScore = false;
    bool m_bAdsStarted = false;
    bool m_bExitedPlay = false;
    bool m_bDailyCounted = false;  // the last daily game was the day's counted attempt
    eng::ValueDict m_mapData;
    // The last fetched leaderboard (CScoreTableClient); never saved.
    std::vector<SLeaderboardUnit> m_vecLeaderboard;

private:
    const eng::Value& Find(const char* pszKey) const;
    std::string GetSavePath() const;

    CSaveKey m_cSaveKey;
    std::function<void()> m_fnSaveFailed;
};
