#include "HostOptions.h"

#include "AutoplayBot.h"
#include "game/model/DailyChallenge.h"

#include <charconv>
#include <string>
#include <string_view>

SHostOptions SHostOptions::Parse(int argc, const char* const* argv)
{
    SHostOptions options;
    options.m_sRun = eng::RunOptions::parse(argc, argv);
    options.m_sRun.title = "Wobbleparade";
    options.m_vecErrors = options.m_sRun.errors;
    const std::vector<std::string>& vecRest = options.m_sRun.extra;
    for (size_t i = 0; i < vecRest.size(); ++i) {
        const std::string& strArg = vecRest[i];
        const bool bHasValue = i + 1 < vecRest.size();
        if (strArg == "--autoplay") {
            options.m_bAutoplay = true;
        } else if (strArg == "--version") {
            options.m_bVersion = true;
        } else if (strArg == "--assets") {
            options.m_strAssetDir = bHasValue ? vecRest[++i] : "";
        } else if (strArg == "--script") {
            options.m_strScript = bHasValue ? vecRest[++i] : "";
        } else if (strArg == "--seed") {
            const std::string strValue = bHasValue ? vecRest[++i] : "";
            uint64_t nSeed = 0;
            const auto result = std::from_chars(strValue.data(), strValue.data() + strValue.size(), nSeed);
            if (result.ec == std::errc() && result.ptr == strValue.data() + strValue.size() && !strValue.empty())
                options.m_nSeed = nSeed;
            else
                options.m_vecErrors.push_back("bad value for --seed: " + strValue);
        } else if (strArg == "--date") {
            const std::string strValue = bHasValue ? vecRest[++i] : "";
            options.m_nDate = CDailyChallenge::ParseDay(strValue);
            if (options.m_nDate == CDailyChallenge::NO_DAY)
                options.m_vecErrors.push_back("bad value for --date: '" + strValue + "' (a date YYYY-MM-DD)");
        } else if (strArg == "--help" || strArg == "-h") {
            options.m_bHelp = true;
        } else if (CAutoplayBot::IsSettingName(strArg)) {
            options.m_vecExtra.push_back(strArg);
            if (bHasValue) options.m_vecExtra.push_back(vecRest[++i]);
        } else if (strArg.size() > 1 && strArg[0] == '-') {
            options.m_vecErrors.push_back("unknown option '" + strArg + "' (see --help)");
        } else {
            options.m_vecErrors.push_back("unexpected argument '" + strArg + "' (see --help)");
        }
    }
    // The screens are laid out for a phone held upright; a wider window still shows them whole,
    // between bars, once the game runs.
    if (options.m_sRun.width > options.m_sRun.height)
        options.m_vecErrors.push_back("--window " + std::to_string(options.m_sRun.width) + "x" +
                                      std::to_string(options.m_sRun.height) +
                                      ": the game is played upright, so the width may not exceed the height "
                                      "(resize the window once it runs for any other shape)");
    return options;
}
