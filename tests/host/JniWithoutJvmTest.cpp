// The JNI side without a Java VM (a call before the host has loaded the library) and its text
// conversion, which the JVM test also drives from Java.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "services/AdMobX.h"
#include "services/AnalyticsX.h"
#include "services/GameCenterX.h"
#include "services/ParseX.h"
#include "services/ViralX.h"
#include "services/jni/JniServices.h"
#include "services/jni/ModifiedUtf8.h"

namespace {

TEST(JniWithoutJvm, HostCallsBeforeTheVmLoadsAreSilentNoOps)
{
    InstallJniServices();
    std::vector<std::string> vecLines;
    eng::setLogSink([&](const std::string& strLine) { vecLines.push_back(strLine); });
    AdMobX::sharedAdMobX()->showBannerTop();
    AdMobX::sharedAdMobX()->setAdUnitIdBanner("名前");
    AnalyticsX::sharedAnalyticsX()->reportEvent("ui_action", "button_press", "setting", "");
    ParseX::sharedParseX()->saveScore("Zumbra", "名前", 3, "");
    ParseX::sharedParseX()->fetchRanking("Zumbra");
    const bool bReady = GameCenterX::sharedGameCenterX()->isReady();
    const bool bInstalled = ViralX::sharedViralX()->isAppInstalled("com.tavik.game");
    ViralX::sharedViralX()->shareScore("text");
    ViralX::purgeViralX();
    ParseX::purgeParseX();
    eng::setLogSink(nullptr);

    EXPECT_FALSE(bReady) << "no host: the game services are never ready";
    EXPECT_FALSE(bInstalled) << "no host: no other game is installed";
    EXPECT_EQ(vecLines, std::vector<std::string>{}) << "calls without a VM are not worth a log line each";
}

TEST(ModifiedUtf8, ConvertsBothWaysAndReplacesWhatIsBroken)
{
    struct Row {
        std::string utf8;
        std::string modified;
    };
    const Row rows[] = {
        {"", ""},
        {"plain", "plain"},
        {"名前", "名前"},
        {"\xF0\x9F\x8E\x88", "\xED\xA0\xBC\xED\xBE\x88"},  // U+1F388 as a surrogate pair
        {"\xEF\xBF\xBF", "\xEF\xBF\xBF"},  // U+FFFF, the last one of three bytes
        {"\xF0\x90\x80\x80", "\xED\xA0\x80\xED\xB0\x80"},  // U+10000, the first surrogate pair
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Utf8ToModifiedUtf8(row.utf8), row.modified) << row.utf8;
        EXPECT_EQ(ModifiedUtf8ToUtf8(row.modified), row.utf8) << row.utf8;
    }
    const std::string replacement = "\xEF\xBF\xBD";
    const Row broken[] = {
        {"\xFF", replacement},  // not a lead byte
        {"a\xE5\x90", "a" + replacement + replacement},  // cut short
        {"\xED\xA0\x80", replacement},  // a surrogate is not UTF-8
        {"\xC0\x80", replacement},  // U+0000 never reaches the host
        {"\xF4\x90\x80\x80", replacement},  // beyond U+10FFFF
        {"\xC1\x81", replacement},  // overlong "A"
        {"\xE0\x80\xAF", replacement},  // overlong "/"
        {"\xF0\x8F\xBF\xBF", replacement},  // overlong U+FFFF
    };
    for (const Row& row : broken) EXPECT_EQ(Utf8ToModifiedUtf8(row.utf8), row.modified);
    EXPECT_EQ(ModifiedUtf8ToUtf8("\xED\xA0\x80x"), replacement + "x") << "lone high surrogate";
    EXPECT_EQ(ModifiedUtf8ToUtf8("\xED\xB0\x80"), replacement) << "lone low surrogate";
    EXPECT_EQ(ModifiedUtf8ToUtf8("a\xC0\x80"), "a" + replacement) << "U+0000 would cut the text short";

    const std::string strLong(1 << 20, 'x');
    EXPECT_EQ(ModifiedUtf8ToUtf8(Utf8ToModifiedUtf8(strLong)), strLong);
}

}  // namespace
