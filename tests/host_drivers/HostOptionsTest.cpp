// The desktop program's command line: the platform's options, the host's drivers and the rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/HostOptions.h"

namespace {

// Puts a program name in front, as a real command line has one, so the tests list only the
// arguments. The vector is passed by value, so the insertion never touches the caller's list.
SHostOptions Parse(std::vector<const char*> vecArgs)
{
    vecArgs.insert(vecArgs.begin(), "game");
    return SHostOptions::Parse(static_cast<int>(vecArgs.size()), vecArgs.data());
}

TEST(HostOptions, ParsesEveryOptionAndKeepsTheRest)
{
    // --autoplay is taken by the parser, while --autoplay-fast and --autoplay-error are passed on
    // with their values in the given order. Options therefore have to be matched by their whole
    // name, not by how they begin.
    const SHostOptions o = Parse({"--headless", "--frames", "12", "--window", "720x1280", "--seed", "42",
                                  "--writable-dir", "/tmp/w", "--screenshot", "s.png", "--script", "a.txt",
                                  "--autoplay", "--lang", "zh-Hant", "--autoplay-fast", "3", "--autoplay-error", "0.2"});
    EXPECT_TRUE(o.m_sRun.headless);
    EXPECT_EQ(12, o.m_sRun.frames);
    EXPECT_EQ(720, o.m_sRun.width);
    EXPECT_EQ(1280, o.m_sRun.height);
    // value() throws when no seed was parsed, so a lost option fails the test instead of comparing
    // garbage.
    EXPECT_EQ(42u, o.m_nSeed.value());
    EXPECT_EQ("/tmp/w", o.m_sRun.writableDir);
    EXPECT_EQ("s.png", o.m_sRun.screenshot);
    EXPECT_EQ("a.txt", o.m_strScript);
    EXPECT_TRUE(o.m_bAutoplay);
    EXPECT_EQ("zh-Hant", o.m_sRun.lang);
    EXPECT_EQ((std::vector<std::string>{"--autoplay-fast", "3", "--autoplay-error", "0.2"}), o.m_vecExtra);
    EXPECT_TRUE(o.m_vecErrors.empty());

    // Without arguments the frame count is -1, which no command line can ask for, since negative
    // counts are refused as malformed.
    const SHostOptions defaults = Parse({});
    EXPECT_FALSE(defaults.m_sRun.headless);
    EXPECT_EQ(-1, defaults.m_sRun.frames);
    EXPECT_EQ(640, defaults.m_sRun.width);
    EXPECT_EQ(960, defaults.m_sRun.height);
    EXPECT_FALSE(defaults.m_nSeed.has_value());
}

TEST(HostOptions, ReportsMalformedValues)
{
    // Covers text that is no number, a negative count, a size without its height, a width of zero
    // and options that end the line without their value.
    for (auto vecArgs : std::vector<std::vector<const char*>>{
             {"--frames", "many"}, {"--frames", "-3"}, {"--window", "640"}, {"--window", "0x10"},
             {"--seed", "x"}, {"--frames"}, {"--seed"}}) {
        const SHostOptions o = Parse(vecArgs);
        EXPECT_EQ(1u, o.m_vecErrors.size()) << vecArgs[0];
        // A refused size must leave the default width untouched, not half of what was typed.
        EXPECT_EQ(640, o.m_sRun.width);
    }
}

// Nothing the game does not know is quietly ignored: each unknown option or stray argument is named,
// and a frame wider than tall, which the upright screens cannot lay out, is refused.
TEST(HostOptions, RefusesUnknownOptionsStrayArgumentsAndSidewaysFrames)
{
    const struct {
        std::vector<const char*> vecArgs;
        const char* pszError;
    } cases[] = {
        {{"--foo"}, "unknown option '--foo' (see --help)"},
        {{"--headles"}, "unknown option '--headles' (see --help)"},
        {{"--window=800x600"}, "unknown option '--window=800x600' (see --help)"},
        {{"--headless", "stray"}, "unexpected argument 'stray' (see --help)"},
        {{"-x"}, "unknown option '-x' (see --help)"},
        {{"--window", "900x600"},
         "--window 900x600: the game is played upright, so the width may not exceed the height "
         "(resize the window once it runs for any other shape)"},
    };
    for (const auto& c : cases) {
        const SHostOptions o = Parse(c.vecArgs);
        // Compares the whole list, so each case has to give exactly one message in exactly these
        // words. For 900x600 the width exceeds the height, which is reported although both numbers
        // are well formed.
        EXPECT_EQ(std::vector<std::string>{c.pszError}, o.m_vecErrors) << c.vecArgs[0];
    }
    EXPECT_TRUE(Parse({"--help"}).m_bHelp);
    EXPECT_TRUE(Parse({"-h"}).m_vecErrors.empty());
}

}  // namespace
