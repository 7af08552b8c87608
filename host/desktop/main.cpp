// The desktop game: parses the run options, finds its assets (see DesktopAssetDir) and the writable
// folder, takes the save folder for itself (a second game on it is refused) and clears what
// interrupted writes left there, refuses to start without the assets it cannot run without
// (saying which file and why), installs the desktop's service tables, the script player and
// autoplay bot, and runs the application with the game as its delegate.
#include <cstdint>
#include <cstdio>

#include "DesktopPaths.h"
#include "RequiredAssets.h"
#include "HostOptions.h"
#include "ScriptPlayer.h"
#include "TerminalLog.h"
#include "app/GameApp.h"
#include "base/GameContext.h"
#include "desktop/services/DesktopServices.h"
#include "base/DateTimeClock.h"
#include "engine/io/Files.h"
#include "engine/platform/Application.h"
#include "engine/platform/ContextSetup.h"
#include "game/model/DailyChallenge.h"
#include "storage/CommonUserData.h"
#include "storage/SaveFile.h"

static const char* const USAGE_TEXT =
    "usage: wobbleparade [options]\n"
    "  --window WxH          frame size in pixels, upright (default 640x960)\n"
    "  --headless            no window: offscreen drawing, exactly 1/60 s per frame\n"
    "  --frames N            quit after N frames\n"
    "  --screenshot PATH     save the last frame as PNG\n"
    "  --seed N              fixed random seed, so a run reproduces exactly\n"
    "  --date YYYY-MM-DD     the UTC date the run sees (the daily challenge's boards)\n"
    "  --writable-dir DIR    folder for the save data (default ~/.local/share/wobbleparade/files/)\n"
    "  --assets DIR          the game's assets (default: share/wobbleparade/ of the installed game,\n"
    "                        or the assets beside the executable; also $WOBBLEPARADE_ASSET_DIR)\n"
    "  --lang CODE           language code as the phone reports it (en, ja, th, zh-Hans, in, ...)\n"
    "  --script FILE         play timed input from FILE (format: man 6 wobbleparade)\n"
    "  --autoplay            let the player bot play; --autoplay-error R, --autoplay-games N,\n"
    "                        --autoplay-pace F, --autoplay-fast K tune it\n"
    "  --version             print the version\n"
    "  --help                list the options\n";

// Exit statuses: a command line the game cannot use, and a start that failed for another reason.
static const int EXIT_USAGE = 2;
static const int EXIT_FAILED = 1;

// The clock of a seeded run: a date the seed picks (seeds a multiple of the spread apart share
// it), a second later at every reading, so what the game seeds from the time repeats.
static const int SEEDED_CLOCK_START = 1600000000;
static const uint64_t SEEDED_CLOCK_SPREAD = 100000000;

static int SeededClockStart(uint64_t nSeed)
{
    return SEEDED_CLOCK_START + static_cast<int>(nSeed % SEEDED_CLOCK_SPREAD);
}

int main(int argc, char** argv)
{
    SHostOptions options = SHostOptions::Parse(argc, argv);
    if (options.m_bHelp) {
        std::fputs(USAGE_TEXT, stdout);
        return 0;
    }
    if (options.m_bVersion) {
        std::printf("wobbleparade %s\n", WP_VERSION);
        return 0;
    }
    for (const std::string& strError : options.m_vecErrors) std::fprintf(stderr, "wobbleparade: %s\n", strError.c_str());
    if (!options.m_vecErrors.empty()) return EXIT_USAGE;

    InstallTerminalLog();
    const eng::ScopedContext engine;
    const CGameContext game;
    InstallDesktopServices();
    eng::Files& files = eng::context().files();
    std::string strTried;
    const std::string strAssets =
        DesktopAssetDir(options.m_strAssetDir, ExecutableDirs(argc > 0 ? argv[0] : nullptr), strTried);
    if (strAssets.empty()) {
        std::fprintf(stderr, "wobbleparade: cannot find the game's assets (looked in: %s); "
            "point to them with --assets DIR or WOBBLEPARADE_ASSET_DIR\n", strTried.c_str());
        return EXIT_FAILED;
    }
    files.setResourceRoot(strAssets);
    eng::RunOptions& run = options.m_sRun;
    run.icon = DesktopIconPath(strAssets);
    if (run.writableDir.empty()) run.writableDir = DesktopWritableDir();
    // Nothing is made beside or below a folder the game cannot use.
    std::string strError;
    if (!PrepareWritableFolder(run.writableDir, strError)) {
        std::fprintf(stderr, "wobbleparade: %s\n", strError.c_str());
        return EXIT_FAILED;
    }
    files.setWritablePath(run.writableDir);

    // One game per save folder; once the folder is ours, what an interrupted write left is stale.
    if (!LockSaveFolder(files.writablePath(), strError)) {
        std::fprintf(stderr, "wobbleparade: %s\n", strError.c_str());
        return EXIT_FAILED;
    }
    CSaveFile::SetFolderGuard(RecheckSaveFolderLock);
    eng::Files::removeStaleTemporaries(files.writablePath());
    eng::Files::removeStaleTemporaries(DesktopCacheDir(files.writablePath()));

    // The GL driver loads while the required textures decode.
    const std::string strBroken = FindBrokenRequiredAsset([&run] { eng::prepareGraphics(run); });
    if (!strBroken.empty()) {
        std::fprintf(stderr, "wobbleparade: cannot start, a required asset failed to load: %s (assets: %s)\n",
            strBroken.c_str(), files.resourceRoot().c_str());
        return EXIT_FAILED;
    }

    // A seeded run repeats exactly, down to the guest name of a fresh install.
    if (options.m_nSeed) {
        CCommonUserData::SeedGuestNames(static_cast<long>(*options.m_nSeed));
        SetDateTimeClock([nNow = SeededClockStart(*options.m_nSeed)]() mutable { return nNow++; });
        CDailyChallenge::PinToday(CDailyChallenge::DayOfTime(SeededClockStart(*options.m_nSeed)));
    }
    if (options.m_nDate != CDailyChallenge::NO_DAY)
        CDailyChallenge::PinToday(options.m_nDate);
    CGameApp app;
    // A script or bot setting the game cannot use is a usage error like a bad option.
    if (!InstallDesktopDrivers(options)) return EXIT_USAGE;
    return eng::runApplication(app, run);
}
