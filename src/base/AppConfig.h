#pragma once

#include <array>
#include <string>

// Built-in identifiers and keys from "config.plist" (a dictionary of strings in the assets),
// each overridable by the environment variable WOBBLEPARADE_<Key>; a variable set to the empty
// text counts as unset. Values are never logged.
class CAppConfig {
public:
    // (Re)reads the file through the engine's file utilities and fills the game-services ids.
    // Returns false when the file is missing or holds no dictionary (every key then reads "").
    static bool Load();
    // The value of a key: the environment override, else the file's value, else "".
    // Loads the file on first use.
    static std::string Get(const std::string& strKey);
    // The environment override of a key alone; "" when the variable is unset or empty.
    static std::string Override(const std::string& strKey);

    // Keys of the file.
    static constexpr const char* KEY_TEXTURE = "TextureKey";
    static constexpr const char* KEY_SAVE = "SaveKey";
    static constexpr const char* KEY_AD_UNIT_BOX = "AdUnitIdBox";
    static constexpr const char* KEY_AD_UNIT_INTERSTITIAL = "AdUnitIdInterstitial";
    static constexpr const char* KEY_PARSE_APPLICATION_ID = "ParseApplicationId";
    static constexpr const char* KEY_PARSE_CLIENT_KEY = "ParseClientKey";
    // Address of a shared score server ("http://host:port/parse"); empty: the local score table.
    static constexpr const char* KEY_SCORE_SERVER_URL = "ScoreServerUrl";
    static constexpr const char* KEY_FACEBOOK_APP_ID = "FacebookAppId";
    static constexpr const char* KEY_FACEBOOK_PAGE_TO_LIKE = "FacebookPageToLike";
    static constexpr const char* KEY_ANDROID_APP_ID = "AndroidAppId";
    static constexpr const char* KEY_PROMO_CATALOGUE_URL = "PromoCatalogueUrl";
    static constexpr const char* KEY_SHARE_LINK = "ShareLink";
    static constexpr const char* KEY_PRIVACY_POLICY_URL = "PrivacyPolicyUrl";
    static constexpr const char* KEY_LEADERBOARD_ID = "GameCenterLeaderboardId";
    static constexpr const char* KEY_ACHIEVEMENT_ID = "GameCenterAchievementId";
    // Desktop host: "false", "0", "no" or "off" keep analytics events out of analytics.jsonl.
    static constexpr const char* KEY_ANALYTICS_ENABLED = "AnalyticsEnabled";
    // Desktop host: the store page of a game is this address followed by its package identifier,
    // the page to like this address followed by the page's id.
    static constexpr const char* KEY_STORE_PAGE_URL = "StorePageUrl";
    static constexpr const char* KEY_LIKE_PAGE_URL = "LikePageUrl";
};

// Game-services leaderboard id per game mode (both hold the same id) and the achievement ids;
// filled from the configuration by CAppConfig::Load.
extern std::array<std::string, 2> GAMECENTER_LEADERBOARD_ID;
extern std::array<std::string, 5> GAMECENTER_ACHIEVEMENT_ID;
