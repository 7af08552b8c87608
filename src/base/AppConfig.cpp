#include "base/AppConfig.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/io/Files.h"

std::array<std::string, 2> GAMECENTER_LEADERBOARD_ID;
std::array<std::string, 5> GAMECENTER_ACHIEVEMENT_ID;

namespace {
const char* const CONFIG_FILE = "config.plist";
const char* const ENV_PREFIX = "WOBBLEPARADE_";

eng::ValueDict s_mapConfig;
bool s_bLoaded = false;
}  // namespace

bool CAppConfig::Load()
{
    s_bLoaded = true;
    s_mapConfig.clear();
    const std::string strPath = eng::context().files().fullPathFor(CONFIG_FILE);
    if (!strPath.empty()) s_mapConfig = eng::context().files().readPlist(strPath);
    GAMECENTER_LEADERBOARD_ID.fill(Get(KEY_LEADERBOARD_ID));
    GAMECENTER_ACHIEVEMENT_ID.fill(Get(KEY_ACHIEVEMENT_ID));
    if (s_mapConfig.empty()) {
        eng::log("Configuration \"%s\" missing or empty", CONFIG_FILE);
        return false;
    }
    return true;
}

std::string CAppConfig::Override(const std::string& strKey)
{
    const char* pszEnv = std::getenv((ENV_PREFIX + strKey).c_str());
    return pszEnv ? pszEnv : "";
}

std::string CAppConfig::Get(const std::string& strKey)
{
    if (std::string strOverride = Override(strKey); !strOverride.empty()) return strOverride;
    if (!s_bLoaded) Load();
    auto it = s_mapConfig.find(strKey);
    return it == s_mapConfig.end() ? std::string() : it->second.asString();
}
