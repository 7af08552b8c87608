#include "storage/CommonUserData.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/base/Context.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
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

// Shared by all instances, because the 48-bit generator behind srand48 and lrand48 is global to
// the process too.
bool s_bGuestNamesSeeded = false;

// "Guest_" and six digits from the 48-bit generator. Seeds it from the clock first (once, unless
// it was seeded), so that the names made before the game seeds it differ between installs.
std::string MakeGuestName()
{
    if (!s_bGuestNamesSeeded) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
        // srand48 uses only the low 32 bits of its seed. The XOR folds the upper half of the clock
        // value into them, so that it counts as well.
        CCommonUserData::SeedGuestNames(static_cast<long>(nanoseconds ^ (nanoseconds >> 32)));
    }
    // "Guest_", six digits and the terminator need 13 bytes. A draw of 42 gives "Guest_000042".
    char name[16];
    std::snprintf(name, sizeof name, "Guest_%06d", static_cast<int>(lrand48() % 1000000));
    return name;
}

// Returns null for a mode without a stored score, such as K_GAME_MODE_TITLE (2), which would index
// past the two keys. Callers must test for it.
const char* GameScoreKey(K_GAME_MODE eMode)
{
    return eMode == 0 || eMode == 1 ? KEY_GAME_SCORE[eMode] : nullptr;
}

}  // namespace

CCommonUserData::CCommonUserData()
{
    ResetData();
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
    // A mode without a key is ignored silently, which matches GetBestScore returning 0 for it.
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
    // At 2147483647 the count stays there, because adding one would overflow a signed int.
    m_mapData[KEY_TOTAL_PLAY_GLOBAL] = nTotal < std::numeric_limits<int>::max() ? nTotal + 1 : nTotal;
}

void CCommonUserData::SetParseGameScoreObjectId(std::string strObjectId)
{
    m_mapData[KEY_PARSE_GAME_SCORE_OBJECT_ID] = std::move(strObjectId);
}

std::string CCommonUserData::GetParseAnonymousId() const
{
    return Find(KEY_PARSE_ANONYMOUS_ID).asString();
}

std::string CCommonUserData::GetParseSessionToken() const
{
    return Find(KEY_PARSE_SESSION_TOKEN).asString();
}

void CCommonUserData::SetParseSession(std::string strAnonymousId, std::string strSessionToken)
{
    m_mapData[KEY_PARSE_ANONYMOUS_ID] = std::move(strAnonymousId);
    m_mapData[KEY_PARSE_SESSION_TOKEN] = std::move(strSessionToken);
}

void CCommonUserData::SetGameCenterSignedIn(bool bSignedIn)
{
    m_mapData[KEY_GAME_CENTER_SIGNED_IN] = bSignedIn;
}

void CCommonUserData::SetViralRated()
{
    m_mapData[KEY_VIRAL_RATED] = true;
}

void CCommonUserData::SetViralLiked()
{
    m_mapData[KEY_VIRAL_LIKED] = true;
}
