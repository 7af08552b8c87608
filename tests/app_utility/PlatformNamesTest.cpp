// The names the score table records, read while the real application runs headless.

#include "app/Utility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/RunOptions.h"

namespace
{
// Copies the three names into its own strings during launch, so they can be compared after the
// application has ended.
class CNamesDelegate : public eng::ApplicationDelegate
{
public:
    bool applicationDidFinishLaunching() override
    {
        // Read inside the callback because the language from the command line applies to the
        // running application.
        m_strLanguage = GetCurrentLanguageString();
        m_strPlatform = GetTargetPlatformString();
        m_strDevice = GetDeviceModelString();
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    std::string m_strLanguage;
    std::string m_strPlatform;
    std::string m_strDevice;
};

// Does one complete headless run with szCode as the language. The folder is created and removed on
// each call, so runs within a test share no saved state.
CNamesDelegate RunWithLanguage(const char* szCode)
{
    const std::string strDir = testing::TempDir() + "wp_app_names";
    std::filesystem::create_directories(strDir);
    const char* aszArgs[] = {"wobbleparade", "--headless", "--frames", "1", "--window", "64x96",
                             "--writable-dir", strDir.c_str(), "--lang", szCode};
    CNamesDelegate cDelegate;
    eng::runApplication(cDelegate, eng::RunOptions::parse(static_cast<int>(std::size(aszArgs)), aszArgs));
    std::filesystem::remove_all(strDir);
    return cDelegate;
}

TEST(PlatformNamesTest, LanguageNames)
{
    const std::pair<const char*, const char*> aCases[] = {
        {"en", "English"},        {"zh-Hant", "ChineseTraditional"}, {"zh-Hans", "ChineseSimplified"},
        {"pt", "Portuguese"},     {"pl", "Polish"},                  {"ja", "Japanese"},
        {"in", "????"},           {"th", "????"},                    {"tr", "????"},
        {"id", "English"},        {"xx", "English"},
    };
    // Every pair starts the application anew, so the table costs eleven launches.
    for (const auto& [szCode, szName] : aCases)
        EXPECT_EQ(RunWithLanguage(szCode).m_strLanguage, szName) << szCode;
}

TEST(PlatformNamesTest, PlatformAndDevice)
{
    // The language does not matter for these two names; "en" just fills the argument.
    const CNamesDelegate cDelegate = RunWithLanguage("en");
    EXPECT_EQ(cDelegate.m_strPlatform, "Linux");
    EXPECT_EQ(cDelegate.m_strDevice, "Desktop Linux") << "the desktop host's model and its system";
}
} // namespace
