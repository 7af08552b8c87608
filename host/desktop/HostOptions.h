#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/RunOptions.h"

// The desktop program's command line: the platform's own options (eng::RunOptions) and the host's
// drivers: --seed N, --date YYYY-MM-DD, --script FILE, --autoplay with the bot's tuning options (kept in m_vecExtra, in
// order, for the bot to read), where the assets are (--assets DIR), --help and --version. Anything
// else is a usage error.
struct SHostOptions {
    eng::RunOptions m_sRun;
    std::optional<uint64_t> m_nSeed;  // --seed N
    std::string m_strScript;          // --script FILE
    bool m_bAutoplay = false;         // --autoplay
    std::string m_strAssetDir;        // --assets DIR
    int m_nDate = -1;                 // --date YYYY-MM-DD: the UTC day the run sees (CDailyChallenge)
    bool m_bHelp = false;             // --help, -h
    bool m_bVersion = false;          // --version
    std::vector<std::string> m_vecExtra;
    std::vector<std::string> m_vecErrors;  // malformed values (the platform's first), unknown options

    static SHostOptions Parse(int argc, const char* const* argv);
};
