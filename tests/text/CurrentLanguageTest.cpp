// The message table follows the language code the application was started with (--lang).

#include "text/MessageData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/RunOptions.h"

namespace
{
// Reads one message once the application has launched, then ends the run.
class CProbeDelegate : public eng::ApplicationDelegate
{
public:
    explicit CProbeDelegate(MSG_ID eId) : m_eId(eId) {}

    // Both values are captured inside the launch callback, and the text is copied into a
    // std::string, so the test can compare them after runApplication has returned.
    bool applicationDidFinishLaunching() override
    {
        m_strText = CMessageData::Get(m_eId);
        m_eLanguage = GetCurrentLanguage();
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    MSG_ID m_eId;
    std::string m_strText;
    ELANGUAGE m_eLanguage = ELANGUAGE_ENGLISH;
};

// The language number and the text are expected separately because they can disagree: "de" keeps
// ELANGUAGE_GERMAN but reads the English "Retry".
struct SLangCase
{
    const char* szCode;
    MSG_ID eId;
    const char* szText;
    ELANGUAGE eLanguage;
};

class CurrentLanguageTest : public testing::TestWithParam<SLangCase>
{
};

TEST_P(CurrentLanguageTest, MessagesFollowTheLaunchLanguage)
{
    const SLangCase& sCase = GetParam();
    const std::string strDir = testing::TempDir() + "wp_text_lang";
    std::filesystem::create_directories(strDir);
    // The array holds strDir.c_str(), so strDir must stay alive and unchanged until the options
    // are parsed.
    const char* aszArgs[] = {"wobbleparade", "--headless", "--frames", "1", "--window", "64x96",
                             "--writable-dir", strDir.c_str(), "--lang", sCase.szCode};
    const eng::RunOptions sOptions =
        eng::RunOptions::parse(static_cast<int>(std::size(aszArgs)), aszArgs);
    CProbeDelegate cDelegate(sCase.eId);
    eng::runApplication(cDelegate, sOptions);
    // The application reports the code exactly as passed, even one that maps to English: "id"
    // stays "id" here while the language number becomes ELANGUAGE_ENGLISH.
    EXPECT_EQ(eng::context().application().languageCode(), sCase.szCode);
    EXPECT_EQ(cDelegate.m_eLanguage, sCase.eLanguage);
    EXPECT_EQ(cDelegate.m_strText, sCase.szText);
    std::filesystem::remove_all(strDir);
}

// Codes come in contrasting groups: "in" selects Indonesian but "id" does not, and "zh" without a
// script reads English while "zh-Hans" and "zh-Hant" each reach their own column.
INSTANTIATE_TEST_SUITE_P(
    LaunchCodes, CurrentLanguageTest,
    testing::Values(SLangCase{"in", MSG_ID_ON, "Hidup", ELANGUAGE_INDONESIAN},
                    SLangCase{"id", MSG_ID_ON, "On", ELANGUAGE_ENGLISH},
                    SLangCase{"zh", MSG_ID_OFF, "Off", ELANGUAGE_ENGLISH},
                    SLangCase{"zh-Hans", MSG_ID_OFF, "关", ELANGUAGE_CHINESE_SIMPLIFIED},
                    SLangCase{"zh-Hant", MSG_ID_OFF, "關", ELANGUAGE_CHINESE_TRADITIONAL},
                    SLangCase{"de", MSG_ID_RETRY, "Retry", ELANGUAGE_GERMAN},
                    SLangCase{"es", MSG_ID_ON, "Sí", ELANGUAGE_SPANISH},
                    SLangCase{"th", MSG_ID_NEW, "*สถิติใหม่*", ELANGUAGE_THAI}));
} // namespace
