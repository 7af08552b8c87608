// The desktop host behind the service bridges, driven through the bridges as the game drives them:
// analytics lines and their rotation, the ads and game-services stand-ins, sharing into the
// pictures folder, web pages and other games. Nothing is opened: without a window the host only
// logs and records its requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/AppConfig.h"
#include "app/AppData.h"
#include "app/AppDataAccessHelper.h"
#include "desktop/services/DesktopAnalyticsLog.h"
#include "desktop/services/DesktopLauncher.h"
#include "desktop/services/DesktopServices.h"
#include "engine/base/Context.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "services/AdMobX.h"
#include "services/AdMobXPlatform.h"
#include "services/AdsDelegate.h"
#include "services/AnalyticsX.h"
#include "services/GameCenterX.h"
#include "services/ViralX.h"

namespace fs = std::filesystem;

namespace {

// Collects the whole file byte for byte. A file that cannot be opened yields an empty text instead
// of an error, so ReadEvents returns no events for a missing log and the size assertions catch it.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces any earlier content and creates the folders above the file first. The unnamed stream is
// closed at the end of its statement, so the text is on disk before the next call looks for it.
void WriteFile(const fs::path& path, const std::string& strText)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << strText;
}

// Parses one JSON document per line. A line that is not valid JSON makes parse throw, which fails
// the running test, so the callers also prove that the file holds nothing but JSON lines. The
// newline that ends the last line adds no empty entry.
std::vector<nlohmann::json> ReadEvents(const fs::path& path)
{
    std::vector<nlohmann::json> events;
    std::istringstream lines(ReadFile(path));
    for (std::string strLine; std::getline(lines, strLine);) events.push_back(nlohmann::json::parse(strLine));
    return events;
}

// A fresh folder holding the writable and cache folders, the pictures folder and the XDG
// application folders, with the engine's log collected.
class DesktopServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("wp_desktop_" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "files");
        eng::context().files().setResourceRoot(WP_ASSET_DIR);
        eng::context().files().setWritablePath((m_root / "files").string());
        CAppConfig::Load();
        InstallDesktopServices();
        m_cAppData.m_strCachePath = (m_root / "cache").string() + "/";
        setenv("XDG_PICTURES_DIR", (m_root / "Bilder").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
        setenv("XDG_DATA_DIRS", ((m_root / "sys1").string() + ":" + (m_root / "sys2").string()).c_str(), 1);
        eng::setLogSink([this](const std::string& line) { m_vecLog.push_back(line); });
        CDesktopLauncher::ClearRequests();
    }
    void TearDown() override
    {
        eng::setLogSink(nullptr);
        for (const char* pszName : {"XDG_PICTURES_DIR", "XDG_DATA_HOME", "XDG_DATA_DIRS", "WOBBLEPARADE_AnalyticsEnabled",
                                    "WOBBLEPARADE_PrivacyPolicyUrl"})
            unsetenv(pszName);
        fs::remove_all(m_root);
    }
    int CountLog(const std::string& strStart) const
    {
        int n = 0;
        for (const std::string& line : m_vecLog) n += line.rfind(strStart, 0) == 0;
        return n;
    }
    fs::path Analytics() const { return m_root / "files" / CDesktopAnalyticsLog::FILE_NAME; }

    fs::path m_root;
    CAppData& m_cAppData = *CAppDataAccessHelper::m_pcAppData;
    std::vector<std::string> m_vecLog;
};

TEST_F(DesktopServicesTest, AnalyticsEventsBecomeJsonLinesInTheWritableFolder)
{
    AnalyticsX* pAnalytics = AnalyticsX::sharedAnalyticsX();
    pAnalytics->reportEvent("screen", "boot", "", "");
    // The label mixes three-byte characters with a four-byte one given as escaped bytes, and the
    // null value checks that a missing text becomes an empty string.
    pAnalytics->reportEvent("ui_action", "button_press", "名前 \xF0\x9F\x8E\x88", nullptr);
    // The byte FF can never occur in valid UTF-8, and a JSON text has to be valid, so this event
    // can only be written if the byte is replaced.
    pAnalytics->reportEvent("playing", "MiniGame", "bad \xFF byte", "");
    // A label of 1,048,576 characters, to be cut to MAX_FIELD_BYTES. The letters are single bytes,
    // so the cut cannot split a character and the size can be compared exactly.
    pAnalytics->reportEvent("x", "y", std::string(1 << 20, 'z').c_str(), "");

    const std::vector<nlohmann::json> events = ReadEvents(Analytics());
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["category"], "screen");
    EXPECT_EQ(events[0]["action"], "boot");
    EXPECT_EQ(events[0]["label"], "");
    EXPECT_EQ(events[0]["value"], "");
    EXPECT_EQ(events[1]["label"], "名前 \xF0\x9F\x8E\x88");
    EXPECT_EQ(events[1]["value"], "") << "a null text is empty";
    // The three expected bytes are U+FFFD, the Unicode replacement character, in UTF-8. The text
    // around the broken byte stays as it was.
    EXPECT_EQ(events[2]["label"], "bad \xEF\xBF\xBD byte") << "a broken byte is replaced, the event kept";
    EXPECT_EQ(events[3]["label"].get<std::string>().size(), CDesktopAnalyticsLog::MAX_FIELD_BYTES);
    EXPECT_TRUE(std::string(events[0]["time"]).ends_with("Z"));
    // Only the length is compared: 10 characters of date, the T, 8 of time, a dot with three
    // digits and the Z make 24. A fraction without its leading zeros would come out shorter.
    EXPECT_EQ(std::string(events[0]["time"]).size(), std::string("2026-12-23T14:36:11.042Z").size());
}

TEST_F(DesktopServicesTest, AnalyticsFileIsRotatedOnceAtOneMebibyte)
{
    // Leaves room for 20 bytes. The time of an event alone takes 24 characters, so the next line
    // cannot fit and has to start a new file. The filler is no JSON, so ReadEvents would throw if
    // the event were appended to it.
    const std::string strOld(CDesktopAnalyticsLog::MAX_BYTES - 20, '#');
    WriteFile(Analytics(), strOld);
    AnalyticsX::sharedAnalyticsX()->reportEvent("screen", "boot", "", "");
    EXPECT_EQ(ReadFile(Analytics().string() + ".1"), strOld) << "the full file moved aside";
    ASSERT_EQ(ReadEvents(Analytics()).size(), 1u);

    // The extra character tells this full file from the one already moved aside, so the check
    // below shows that the second rotation replaced the first older file.
    WriteFile(Analytics(), strOld + "2");
    AnalyticsX::sharedAnalyticsX()->reportEvent("screen", "boot", "", "");
    EXPECT_EQ(ReadFile(Analytics().string() + ".1"), strOld + "2") << "only one older file is kept";
    EXPECT_LE(fs::file_size(Analytics()), CDesktopAnalyticsLog::MAX_BYTES);
}

TEST_F(DesktopServicesTest, AnalyticsEnabledSettingTurnsTheFileOff)
{
    // The spellings differ in case on purpose. The file must still be missing after each round, so
    // a single value that is not understood shows up under its own name.
    for (const char* pszOff : {"false", "0", "No", "OFF"}) {
        setenv("WOBBLEPARADE_AnalyticsEnabled", pszOff, 1);
        AnalyticsX::sharedAnalyticsX()->reportEvent("screen", "boot", "", "");
        EXPECT_FALSE(fs::exists(Analytics())) << pszOff;
    }
    // Switching back on within the same process works only if the setting is looked up again after
    // the earlier events, not remembered from the first one.
    setenv("WOBBLEPARADE_AnalyticsEnabled", "true", 1);
    AnalyticsX::sharedAnalyticsX()->reportEvent("screen", "boot", "", "");
    EXPECT_TRUE(fs::exists(Analytics()));
}

TEST_F(DesktopServicesTest, AdFailureReachesTheAnalyticsFileThroughTheGamesListener)
{
    CAdsDelegate cAds;
    AdMobX::sharedAdMobX()->m_pDelegate = &cAds;
    // The failure travels from the platform callback to the delegate and on to the analytics file.
    // The callback after it has a delegate too but must add no event, hence the single line
    // expected below.
    admobxOnBannerViewDidFailToReceiveAdWithError("x");
    admobxOnBannerViewWillPresentScreen();
    // The delegate is a local object, so the bridge has to let go of it before the test returns.
    // The callback that follows then runs without any delegate and must be dropped quietly.
    AdMobX::sharedAdMobX()->m_pDelegate = nullptr;
    admobxOnInterstitialDidReceiveAd();

    const std::vector<nlohmann::json> events = ReadEvents(Analytics());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["category"], "ads_delegate");
    EXPECT_EQ(events[0]["action"], "AdMobBannerViewDidFailToReceiveAdWithError");
    EXPECT_EQ(events[0]["label"], "x");
    EXPECT_EQ(events[0]["value"], "");
}

TEST_F(DesktopServicesTest, AdsAndGameServicesAreStandIns)
{
    AdMobX* pAds = AdMobX::sharedAdMobX();
    pAds->setAdUnitIdBoxPause("id");
    pAds->showBoxPause();
    pAds->update(0.5f);
    pAds->showInterstitial();
    // Four calls were made, yet one line is expected, so repeated requests do not fill the log.
    EXPECT_EQ(CountLog("Ads: "), 1) << "requests are accepted, and logged once";

    GameCenterX* pGames = GameCenterX::sharedGameCenterX();
    pGames->setup();
    pGames->reSignIn();
    pGames->submitScore("board", 12);
    EXPECT_FALSE(pGames->isReady());
    // Setting up, signing in and submitting a score stay silent. Only the request to show
    // something, made next, is answered with a line.
    EXPECT_EQ(CountLog("Game services: "), 0);
    pGames->displayGameCenter();
    EXPECT_EQ(CountLog("Game services: not available on a desktop"), 1);
    EXPECT_TRUE(CDesktopLauncher::Requests().empty());
}

TEST_F(DesktopServicesTest, SharingCopiesThePictureAndTextIntoThePicturesFolder)
{
    // Only the title picture is placed in the cache. The score picture is left out, so shareScore
    // has to manage with its text alone.
    WriteFile(m_root / "cache" / "screen_shot" / "panel_title.png", "PNG title");
    ViralX::sharedViralX()->shareTitle("Find the runs! 名前");
    ViralX::sharedViralX()->shareTitle("again");
    ViralX::sharedViralX()->shareScore("score text");

    const fs::path folder = m_root / "Bilder" / "Wobbleparade";
    std::map<std::string, std::string> mapFiles;  // name -> content
    for (const auto& entry : fs::directory_iterator(folder)) mapFiles[entry.path().filename().string()] = ReadFile(entry.path());
    // Two title shares give a picture and a text each, and the score share a text only: 2 x 2 + 1
    // = 5 files. A name used twice would overwrite a file and lower the count.
    ASSERT_EQ(mapFiles.size(), 5u) << "two title pictures with their texts, and a score text without its picture";
    std::vector<std::string> vecTitleTexts;
    for (const auto& [strName, strContent] : mapFiles) {
        if (strName.starts_with("wobbleparade-score-")) {
            EXPECT_EQ(strContent, "score text\n") << strName;
        }
        if (!strName.starts_with("wobbleparade-title-") || !strName.ends_with(".txt")) continue;
        vecTitleTexts.push_back(strContent);
        // Drops the four characters of ".txt" to reach the picture that belongs to the text, so
        // both must share the rest of their name.
        const std::string strPicture = strName.substr(0, strName.size() - 4) + ".png";
        // Looking up a missing picture adds an empty entry, which fails the comparison. Inserting
        // into a std::map leaves the running loop's iterators valid.
        EXPECT_EQ(mapFiles[strPicture], "PNG title") << strPicture;
    }
    // The map is ordered by file name, which says nothing certain about the order of the texts, so
    // they are sorted by content. Capital F comes before small a in byte order.
    std::sort(vecTitleTexts.begin(), vecTitleTexts.end());
    const std::vector<std::string> vecExpectedTexts = {"Find the runs! 名前\n", "again\n"};
    EXPECT_EQ(vecTitleTexts, vecExpectedTexts) << "a second share in the same second gets its own name";
    EXPECT_EQ(CountLog("Share: no picture copied from "), 1);

    // One clipboard request per share, in the order of the calls and without the newline that ends
    // the text files.
    const std::vector<std::string> expected = {"clipboard Find the runs! 名前", "clipboard again", "clipboard score text"};
    EXPECT_EQ(CDesktopLauncher::Requests(), expected);
}

TEST_F(DesktopServicesTest, SharingFallsBackToHomePicturesAndSurvivesAnUnwritableFolder)
{
    // HOME is remembered because TearDown does not put it back. The test restores it itself, right
    // after the two shares that need the changed value.
    const std::string strHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    unsetenv("XDG_PICTURES_DIR");
    setenv("HOME", m_root.c_str(), 1);
    // This folder does not exist yet, so the first share finds no desktop setting and ends up in
    // Pictures below HOME. The file written before the second share then redirects it to Bilder.
    setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
    ViralX::sharedViralX()->shareTitle("home");
    WriteFile(m_root / "config" / "user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    ViralX::sharedViralX()->shareTitle("desktop setting");
    setenv("HOME", strHome.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    // Constructing the iterator throws if the folder is missing, so a share that went elsewhere
    // fails the test. No picture is cached here, so each share leaves just its text file.
    auto count = [](const fs::path& folder) { return std::distance(fs::directory_iterator(folder), fs::directory_iterator()); };
    EXPECT_EQ(count(m_root / "Pictures" / "Wobbleparade"), 1);
    EXPECT_EQ(count(m_root / "Bilder" / "Wobbleparade"), 1) << "the desktop's own pictures folder";

    // A plain file stands where the folder should be, so nothing can be created below it, whatever
    // rights the user running the test has.
    WriteFile(m_root / "plain-file", "not a folder");
    setenv("XDG_PICTURES_DIR", (m_root / "plain-file").c_str(), 1);
    ViralX::sharedViralX()->shareScore("nowhere");
    EXPECT_EQ(CountLog("Share: cannot write to "), 1);
    EXPECT_EQ(CDesktopLauncher::Requests().back(), "clipboard nowhere") << "the text still reaches the clipboard";
}

TEST_F(DesktopServicesTest, PagesOpenOnlyWhatIsConfiguredOrShipped)
{
    ViralX* pViral = ViralX::sharedViralX();
    // Out of the box: the privacy page the game ships, and no store or like page at all.
    pViral->goToRate();
    pViral->goToLike();
    pViral->goToPrivacyPolicy();
    pViral->openInAppSheet("com.tavik.other");
    const std::string strShipped = fs::canonical(fs::path(WP_ASSET_DIR) / "pages" / "privacy.html").string();
    EXPECT_EQ(CDesktopLauncher::Requests(), std::vector<std::string>{"open file://" + strShipped});
    EXPECT_EQ(CountLog("Store page: no page is configured"), 2);
    EXPECT_EQ(CountLog("Like: no page is configured"), 1);

    CDesktopLauncher::ClearRequests();
    setenv("WOBBLEPARADE_StorePageUrl", "https://127.0.0.1/store?id=", 1);
    setenv("WOBBLEPARADE_LikePageUrl", "https://127.0.0.1/like/", 1);
    pViral->goToRate();
    pViral->goToLike();
    pViral->openInAppSheet("com.tavik.other game&x=1");
    const std::vector<std::string> expected = {
        "open https://127.0.0.1/store?id=" + CAppConfig::Get(CAppConfig::KEY_ANDROID_APP_ID),
        "open https://127.0.0.1/like/" + CAppConfig::Get(CAppConfig::KEY_FACEBOOK_PAGE_TO_LIKE),
        "open https://127.0.0.1/store?id=com.tavik.other%20game%26x%3D1",
    };
    EXPECT_EQ(CDesktopLauncher::Requests(), expected);
    EXPECT_EQ(CountLog("Open URL: "), 4);
    unsetenv("WOBBLEPARADE_StorePageUrl");
    unsetenv("WOBBLEPARADE_LikePageUrl");

    CDesktopLauncher::ClearRequests();
    for (const char* pszRefused : {"file:///etc/passwd", "/etc/passwd", "../../../../etc/passwd",
                                   "pages/../config.plist", "pages/missing.html", "pages", "javascript:alert(1)"}) {
        setenv("WOBBLEPARADE_PrivacyPolicyUrl", pszRefused, 1);
        pViral->goToPrivacyPolicy();
    }
    unsetenv("WOBBLEPARADE_PrivacyPolicyUrl");
    EXPECT_TRUE(CDesktopLauncher::Requests().empty()) << "only web addresses and shipped pages are opened";
    EXPECT_EQ(CountLog("Desktop host: not a web address or a shipped page, not opened: "), 7);
}

TEST_F(DesktopServicesTest, OtherGamesAreFoundAndStartedByTheirDesktopEntries)
{
    // One entry lies in the user's data folder and one in the second system folder, so both kinds
    // of place have to be searched.
    WriteFile(m_root / "data" / "applications" / "com.tavik.home.desktop", "[Desktop Entry]\n");
    WriteFile(m_root / "sys2" / "applications" / "com.tavik.system.desktop", "[Desktop Entry]\n");
    // Seen from data/applications, the name ../../secret leads exactly to this file. It exists, so
    // the expected false has to come from refusing the name, not from a failed search.
    WriteFile(m_root / "secret.desktop", "[Desktop Entry]\n");
    ViralX* pViral = ViralX::sharedViralX();
    struct Row {
        const char* pszPackage;
        bool bInstalled;
    };
    for (const Row& row : {Row{"com.tavik.home", true}, Row{"com.tavik.system", true}, Row{"com.tavik.absent", false},
                           Row{"../../secret", false}, Row{"", false}})
        EXPECT_EQ(pViral->isAppInstalled(row.pszPackage), row.bInstalled) << row.pszPackage;
    EXPECT_FALSE(pViral->isAppInstalled(nullptr));

    pViral->openApp("com.tavik.system");
    pViral->openApp("com.tavik.absent");
    // The request names the full path of the entry that was found. The absent game adds no
    // request, only the log line counted below.
    const std::vector<std::string> expected = {"launch " + (m_root / "sys2" / "applications" / "com.tavik.system.desktop").string()};
    EXPECT_EQ(CDesktopLauncher::Requests(), expected);
    EXPECT_EQ(CountLog("Open app: com.tavik.absent is not installed"), 1);
}

}  // namespace
