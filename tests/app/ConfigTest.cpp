#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/AppConfig.h"
#include "app/AppDefine.h"
#include "app/KeyData.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "services/ShareLink.h"

namespace {

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved because the file settings outlive the test and later ones would see the change.
        m_strRoot = eng::context().files().resourceRoot();
        eng::context().files().setResourceRoot(WP_ASSET_DIR);
        eng::setLogSink([this](const std::string& line) { m_vecLog.push_back(line); });
    }
    void TearDown() override
    {
        // The sink captures this, so it has to go before the fixture is destroyed.
        eng::setLogSink(nullptr);
        // Also covers a test that ends before its own unsetenv().
        unsetenv("WOBBLEPARADE_TextureKey");
        eng::context().files().setResourceRoot(m_strRoot);
    }
    std::string m_strRoot;
    std::vector<std::string> m_vecLog;
};

TEST_F(ConfigTest, ReadsEveryServiceIdentifierWithoutLoggingIt)
{
    ASSERT_TRUE(CAppConfig::Load());
    const char* keys[] = {CAppConfig::KEY_TEXTURE,
                          CAppConfig::KEY_SAVE,
                          CAppConfig::KEY_AD_UNIT_BOX,
                          CAppConfig::KEY_AD_UNIT_INTERSTITIAL,
                          CAppConfig::KEY_PARSE_APPLICATION_ID,
                          CAppConfig::KEY_PARSE_CLIENT_KEY,
                          CAppConfig::KEY_FACEBOOK_APP_ID,
                          CAppConfig::KEY_FACEBOOK_PAGE_TO_LIKE,
                          CAppConfig::KEY_ANDROID_APP_ID,
                          CAppConfig::KEY_PRIVACY_POLICY_URL,
                          CAppConfig::KEY_LEADERBOARD_ID,
                          CAppConfig::KEY_ACHIEVEMENT_ID};
    for (const char* pszKey : keys) {
        const std::string strValue = CAppConfig::Get(pszKey);
        EXPECT_FALSE(strValue.empty()) << pszKey;
        for (const std::string& line : m_vecLog) EXPECT_EQ(line.find(strValue), std::string::npos) << pszKey;
    }
    EXPECT_EQ(CAppConfig::Get(CAppConfig::KEY_TEXTURE).size(), 32u);
    EXPECT_EQ(CAppConfig::Get(CAppConfig::KEY_SAVE).size(), 64u);
    EXPECT_EQ(CAppConfig::Get(CAppConfig::KEY_AD_UNIT_BOX).size(), 38u);
    EXPECT_EQ(CAppConfig::Get(CAppConfig::KEY_FACEBOOK_APP_ID).size(), 15u);
    EXPECT_EQ(CAppConfig::Get(CAppConfig::KEY_PARSE_CLIENT_KEY).size(), 40u);
    EXPECT_EQ(CAppConfig::Get(CAppConfig::KEY_PROMO_CATALOGUE_URL), "") << "no catalogue until there is one to serve";
    EXPECT_EQ(GAMECENTER_LEADERBOARD_ID[0], CAppConfig::Get(CAppConfig::KEY_LEADERBOARD_ID));
    EXPECT_EQ(GAMECENTER_LEADERBOARD_ID[1], GAMECENTER_LEADERBOARD_ID[0]);
    EXPECT_EQ(CAppConfig::Get("NoSuchKey"), "");
}

TEST_F(ConfigTest, EnvironmentOverridesTheFile)
{
    // Read while the variable is unset, so this is the file's value to compare with once the
    // override is gone.
    const std::string strShipped = CAppConfig::Get(CAppConfig::KEY_TEXTURE);
    std::array<uint32_t, 4> parts{};
    EXPECT_TRUE(CKeyData::ParseKey(strShipped, parts)) << "the shipped key is 32 hex digits";
    setenv("WOBBLEPARADE_TextureKey", "00112233445566778899aabbccddeeff", 1);
    EXPECT_EQ(CAppConfig::Get(CAppConfig::KEY_TEXTURE), "00112233445566778899aabbccddeeff");
    unsetenv("WOBBLEPARADE_TextureKey");
    EXPECT_EQ(CAppConfig::Get(CAppConfig::KEY_TEXTURE), strShipped);
    setenv("WOBBLEPARADE_TextureKey", "", 1);  // empty counts as unset
    EXPECT_EQ(CAppConfig::Get(CAppConfig::KEY_TEXTURE), strShipped);
    // Override() looks at the environment alone, so it stays empty where Get() falls back to the
    // file.
    EXPECT_EQ(CAppConfig::Override(CAppConfig::KEY_TEXTURE), "");
    unsetenv("WOBBLEPARADE_TextureKey");
}

TEST(KeyData, SplitsThirtyTwoHexDigitsIntoFourBigEndianParts)
{
    std::array<uint32_t, 4> parts{};
    ASSERT_TRUE(CKeyData::ParseKey("a1b2c3d4e5f60718293a4b5c6d7e8f90", parts));
    EXPECT_EQ(parts, (std::array<uint32_t, 4>{0xa1b2c3d4u, 0xe5f60718u, 0x293a4b5cu, 0x6d7e8f90u}));
    // Capitals are accepted, and the third group 00000001 has to give 1, which a reversed byte
    // order would turn into 0x01000000.
    ASSERT_TRUE(CKeyData::ParseKey("FFFFFFFF000000000000000100000000", parts));
    EXPECT_EQ(parts, (std::array<uint32_t, 4>{0xffffffffu, 0u, 1u, 0u}));
}

TEST(KeyData, RefusesMalformedKeysAndKeepsThePartsUntouched)
{
    // No digits, 31 digits, 33 digits, two letters outside hex, and a leading space, which
    // strtoul() would skip without complaint.
    for (const char* pszBad : {"", "a1b2c3d4e5f60718293a4b5c6d7e8f9", "a1b2c3d4e5f60718293a4b5c6d7e8f901",
                               "a1b2c3d4e5f60718293a4b5c6d7e8fzz", " 1b2c3d4e5f60718293a4b5c6d7e8f90"}) {
        // Distinct values other than zero reveal a partial write or a reset.
        std::array<uint32_t, 4> parts{1, 2, 3, 4};
        EXPECT_FALSE(CKeyData::ParseKey(pszBad, parts)) << pszBad;
        EXPECT_EQ(parts, (std::array<uint32_t, 4>{1, 2, 3, 4}));
    }
}

TEST_F(ConfigTest, ShareTextsLinkOnlyToAPageThatExists)
{
    const std::time_t tNewYear = 1798761599;  // 2026-12-31 23:59:59 UTC
    struct Row {
        const char* pszShareLink;
        const char* pszServer;
        const char* pszText;
    };
    const Row rows[] = {
        {"", "", "Beat me!"},
        {"", "http://127.0.0.1:8123/parse", "Beat me! http://127.0.0.1:8123/daily/2026-12-31"},
        {"", "https://127.0.0.1/parse/", "Beat me! https://127.0.0.1/daily/2026-12-31"},
        {"", "127.0.0.1:8123/parse", "Beat me!"},
        {"https://127.0.0.1/get", "http://127.0.0.1:8123/parse", "Beat me! https://127.0.0.1/get"},
    };
    for (const Row& row : rows) {
        setenv("WOBBLEPARADE_ShareLink", row.pszShareLink, 1);
        setenv("WOBBLEPARADE_ScoreServerUrl", row.pszServer, 1);
        EXPECT_EQ(WithShareLink("Beat me!", tNewYear), row.pszText) << row.pszShareLink << " " << row.pszServer;
    }
    unsetenv("WOBBLEPARADE_ShareLink");
    setenv("WOBBLEPARADE_ScoreServerUrl", "http://127.0.0.1:8123/parse", 1);
    EXPECT_EQ(ShareLinkAt(tNewYear + 1), "http://127.0.0.1:8123/daily/2027-01-01") << "the day is the UTC date";
    unsetenv("WOBBLEPARADE_ScoreServerUrl");
}

}  // namespace
