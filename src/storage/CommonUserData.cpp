#include "storage/CommonUserData.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/base/Context.h"
#include "engine/base/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/io/Files.h"
#include "game/model/DailyChallenge.h"
#include "services/GameCenterX.h"
#include "services/ParseX.h"
#include "services/ViralX.h"
#include "storage/SaveFile.h"

namespace {

constexpr const char* KEY_GAME_CENTER_SIGNED_IN = "GameCenterSignedIn";
constexpr const char* KEY_VIRAL_RATED = "ViralRated";
constexpr const char* KEY_VIRAL_LIKED = "ViralLiked";
constexpr const char* KEY_SETTING_BGM = "SettingBGM";
constexpr const char* KEY_SETTING_SFX = "SettingSFX";
constexpr const char* KEY_PLAYER_NAME = "PlayerName";
constexpr const char* KEY_PARSE_USER_OBJECT_ID = "ParseUserObjectId";
constexpr const char* KEY_PARSE_GAME_SCORE_OBJECT_ID = "ParseGameScoreObjectId";
constexpr const char* KEY_BEST_REPLAY = "BestReplay";
constexpr const char* KEY_PARSE_ANONYMOUS_ID = "ParseAnonymousId";
constexpr const char* KEY_PARSE_SESSION_TOKEN = "ParseSessionToken";
constexpr const char* KEY_GAME_SCORE[] = {"GameScore01", "GameScore02"};
constexpr const char* KEY_TOTAL_PLAY_GLOBAL = "TotalPlayGlobal";
constexpr const char* PARSE_DAILY_CLASS_NAME = "ZumbraDaily";
constexpr const char* FETCH_RETRY_KEY = "ParseFetchRetry";
constexpr size_t LEADERBOARD_ROWS_KEPT = 100;

bool s_bGuestNamesSeeded = false;

// "Guest_" and six digits from the 48-bit generator. Seeds it from the clock first (once, unless
// it was seeded), so that the names made before the game seeds it differ between installs.
std::string MakeGuestName()
{
    if (!s_bGuestNamesSeeded) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
        CCommonUserData::SeedGuestNames(static_cast<long>(nanoseconds ^ (nanoseconds >> 32)));
    }
    char name[16];
    std::snprintf(name, sizeof name, "Guest_%06d", static_cast<int>(lrand48() % 1000000));
    return name;
}

const char* GameScoreKey(K_GAME_MODE eMode)
{
    return eMode == 0 || eMode == 1 ? KEY_GAME_SCORE[eMode] : nullptr;
}

}  // namespace

CCommonUserData::CCommonUserData()
{
    ResetData();
}

void CCommonUserData::Establish()
{
    GameCenterX::sharedGameCenterX()->m_pDelegate = this;
    ParseX::sharedParseX()->m_pDelegate = this;
    ViralX::sharedViralX()->m_pDelegate = this;
}

CCommonUserData::~CCommonUserData()
{
    CancelFetchRetry();
}

void CCommonUserData::PrepareToShutdown()
{
    CancelFetchRetry();
}

void CCommonUserData::SeedGuestNames(long nSeed)
{
    srand48(nSeed);
    s_bGuestNamesSeeded = true;
}

bool CCommonUserData::SetSaveKey(const std::string& strHex)
{
    if (strHex.empty()) {
        m_cSaveKey = CSaveKey();
        return true;
    }
    if (m_cSaveKey.SetFromHex(strHex)) return true;
    eng::log("[CCommonUserData] SaveKey is not 64 hexadecimal digits; the key stays unchanged");
    return false;
}

void CCommonUserData::ResetData()
{
    m_mapData.clear();
    m_mapData[KEY_GAME_CENTER_SIGNED_IN] = false;
    m_mapData[KEY_VIRAL_RATED] = false;
    m_mapData[KEY_VIRAL_LIKED] = false;
    m_mapData[KEY_SETTING_BGM] = 1;
    m_mapData[KEY_SETTING_SFX] = 1;
    m_mapData[KEY_PLAYER_NAME] = MakeGuestName();
    m_mapData[KEY_PARSE_USER_OBJECT_ID] = "";
    m_vecLeaderboard.clear();
    m_nLastScore = 0;
    m_nPrevBestScore = 0;
    m_bNewBestScore = false;
    m_bAdsStarted = false;
    m_bExitedPlay = false;
    m_bDailyCounted = false;
}

std::string CCommonUserData::GetSavePath() const
{
    return eng::context().files().writablePath() + SAVE_FILE_NAME;
}

void CCommonUserData::LoadData()
{
    const std::string path = GetSavePath();
    if (!CSaveFile::Exists(path))
        return;
    std::string text;
    if (CSaveFile::Load(path, m_cSaveKey, text)) {
        m_mapData = eng::Files::plistFromString(text);
    } else {
        ResetData();
    }
    if (GetPlayerName().empty()) m_mapData[KEY_PLAYER_NAME] = MakeGuestName();
}

bool CCommonUserData::SaveData()
{
    const bool bSaved = CSaveFile::Write(GetSavePath(), m_cSaveKey, eng::Files::plistToString(m_mapData));
    if (!bSaved && m_fnSaveFailed)
        m_fnSaveFailed();
    return bSaved;
}

void CCommonUserData::SetSaveFailedHandler(std::function<void()> fnHandler)
{
    m_fnSaveFailed = std::move(fnHandler);
}

const eng::Value& CCommonUserData::Find(const char* pszKey) const
{
    static const eng::Value missing {};
    const auto found = m_mapData.find(pszKey);
    return found == m_mapData.end() ? missing : found->second;
}

int CCommonUserData::GetBestScore(K_GAME_MODE eMode) const
{
    const char* key = GameScoreKey(eMode);
    return key ? Find(key).asInt() : 0;
}

void CCommonUserData::SetBestScore(K_GAME_MODE eMode, int nScore)
{
    if (const char* key = GameScoreKey(eMode)) m_mapData[key] = nScore;
}

std::string CCommonUserData::GetPlayerName() const
{
    return Find(KEY_PLAYER_NAME).asString();
}

void CCommonUserData::SetPlayerName(std::string strName)
{
    m_mapData[KEY_PLAYER_NAME] = std::move(strName);
}

std::string CCommonUserData::GetBestReplay() const
{
    return Find(KEY_BEST_REPLAY).asString();
}

void CCommonUserData::SetBestReplay(std::string strReplay)
{
    m_mapData[KEY_BEST_REPLAY] = std::move(strReplay);
}

std::string CCommonUserData::GetParseGameScoreObjectId() const
{
    return Find(KEY_PARSE_GAME_SCORE_OBJECT_ID).asString();
}

int CCommonUserData::GetSettingSFX() const
{
    return Find(KEY_SETTING_SFX).asInt();
}

void CCommonUserData::SetSettingSFX(int nValue)
{
    m_mapData[KEY_SETTING_SFX] = nValue;
}

int CCommonUserData::GetSettingBGM() const
{
    return Find(KEY_SETTING_BGM).asInt();
}

bool CCommonUserData::IsGameCenterSignedIn() const
{
    return Find(KEY_GAME_CENTER_SIGNED_IN).asBool();
}

int CCommonUserData::GetTotalPlayGlobal() const
{
    return Find(KEY_TOTAL_PLAY_GLOBAL).asInt();
}

// The count is in the save file, which a player can edit: it stops at the largest int.
void CCommonUserData::IncreaseTotalPlayGlobal()
{
    const int nTotal = GetTotalPlayGlobal();
    m_mapData[KEY_TOTAL_PLAY_GLOBAL] = nTotal < std::numeric_limits<int>::max() ? nTotal + 1 : nTotal;
}

void CCommonUserData::ParseSaveScore()
{
    ParseX::sharedParseX()->setScoreReplay(GetBestReplay().c_str());
    ParseX::sharedParseX()->setSession(Find(KEY_PARSE_ANONYMOUS_ID).asString().c_str(),
                                       Find(KEY_PARSE_SESSION_TOKEN).asString().c_str());
    ParseX::sharedParseX()->saveScore(PARSE_CLASS_NAME, GetPlayerName().c_str(),
        GetBestScore(K_GAME_MODE_MINIGAME), GetParseGameScoreObjectId().c_str());
}

void CCommonUserData::RecordDailyScore(int nDay, int nScore, const std::string& strReplay)
{
    m_bDailyCounted = Daily().Count(nDay, nScore, strReplay);
    if (!m_bDailyCounted)
        return;
    SaveData();
    ParseSaveDailyScore();
}

void CCommonUserData::ParseSaveDailyScore()
{
    CDailyRecord record = Daily();
    const int nDay = record.LastDay();
    if (nDay == CDailyChallenge::NO_DAY)
        return;
    ParseX::sharedParseX()->setScoreReplay(record.Replay().c_str());
    ParseX::sharedParseX()->saveDailyScore(PARSE_DAILY_CLASS_NAME, GetPlayerName().c_str(), record.LastScore(),
                                           CDailyChallenge::FormatDay(nDay).c_str(), record.ObjectId(nDay).c_str());
}

void CCommonUserData::ParseFetchLeaderboard()
{
    CancelFetchRetry();
    m_vecLeaderboard.clear();
    if (m_nLeaderboardDay == CDailyChallenge::NO_DAY)
        ParseX::sharedParseX()->fetchRanking(PARSE_CLASS_NAME);
    else
        ParseX::sharedParseX()->fetchDailyRanking(PARSE_DAILY_CLASS_NAME,
                                                  CDailyChallenge::FormatDay(m_nLeaderboardDay).c_str());
}

std::string CCommonUserData::GetLeaderboardOwnObjectId()
{
    return m_nLeaderboardDay == CDailyChallenge::NO_DAY ? GetParseGameScoreObjectId()
                                                        : Daily().ObjectId(m_nLeaderboardDay);
}

void CCommonUserData::onGameCenterSignIn(bool)
{
    m_mapData[KEY_GAME_CENTER_SIGNED_IN] = true;
    SaveData();
}

void CCommonUserData::onGameCenterSignOut(bool)
{
    m_mapData[KEY_GAME_CENTER_SIGNED_IN] = false;
    SaveData();
}

void CCommonUserData::parseGameScoreSetObjectId(const char* objectId)
{
    m_mapData[KEY_PARSE_GAME_SCORE_OBJECT_ID] = objectId ? objectId : "";
    SaveData();
}

void CCommonUserData::parseGameScoreSetSession(const char* anonymousId, const char* sessionToken)
{
    m_mapData[KEY_PARSE_ANONYMOUS_ID] = anonymousId ? anonymousId : "";
    m_mapData[KEY_PARSE_SESSION_TOKEN] = sessionToken ? sessionToken : "";
    SaveData();
}

// The id belongs to the last counted day's record.
void CCommonUserData::parseDailyScoreSetObjectId(const char* objectId)
{
    Daily().SetObjectId(objectId ? objectId : "");
    SaveData();
}

void CCommonUserData::parseFetchRankingSetBegin()
{
    m_vecLeaderboard.clear();
}

void CCommonUserData::parseFetchRankingSetData(const char* objectId, const char* playerName, int score)
{
    if (m_vecLeaderboard.size() >= LEADERBOARD_ROWS_KEPT) return;
    m_vecLeaderboard.push_back({objectId ? objectId : "", playerName ? playerName : "", score});
}

void CCommonUserData::parseFetchRankingSetDone()
{
    m_fFetchRetryDelay = 0.0f;
    if (m_fnLeaderboardFetched)
        m_fnLeaderboardFetched();
}

void CCommonUserData::SetLeaderboardFetchedHandler(std::function<void()> fnHandler)
{
    m_fnLeaderboardFetched = std::move(fnHandler);
}

// Asks again until a fetch succeeds, waiting 1 s after the first failure and twice as long after
// each further one, up to a minute, so that an offline device does not hammer the network.
void CCommonUserData::parseFetchRankingSetFail()
{
    m_fFetchRetryDelay = m_fFetchRetryDelay <= 0.0f ? FETCH_RETRY_FIRST_DELAY
                                                    : std::min(m_fFetchRetryDelay * 2.0f, FETCH_RETRY_MAX_DELAY);
    eng::context().scheduler().scheduleOnce([this](float) { ParseFetchLeaderboard(); }, this,
                                                    m_fFetchRetryDelay, false, FETCH_RETRY_KEY);
}

void CCommonUserData::CancelFetchRetry()
{
    if (eng::hasContext()) eng::context().scheduler().unschedule(FETCH_RETRY_KEY, this);
}

void CCommonUserData::onViralRated()
{
    m_mapData[KEY_VIRAL_RATED] = true;
    SaveData();
}

void CCommonUserData::onViralLiked()
{
    m_mapData[KEY_VIRAL_LIKED] = true;
    SaveData();
}
