#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/render/Image.h"

namespace eng {
class HttpClient;
}

// One game of the cross-promotion catalogue, as read from the cached file.
struct SPromoEntry {
    std::string strPackageId;  // "android"
    std::string strAppId;      // "appid"
    std::string strUrlScheme;  // "url_scheme" + "://"
    std::string strImage;      // "image_p"
    std::string strImageSc;    // "image_p_sc"
    std::string strImageTc;    // "image_p_tc"
    std::string strIconUrl;    // "icon" -> "url"
    eng::ValueDict mapNames;   // "icon" -> "name": "en", "sc", "tc", "jp"
};

// Cross-promotion of the maker's other games: the downloaded catalogue, the promo pop-up rules
// and the download of the pop-up images and list icons. Owns the game's HTTP client, whose
// completions the scheduler delivers once a frame. Bookkeeping lives in the settings store.
// Main thread only.
class CCrossPromotion {
public:
    static constexpr const char* CATALOGUE_FILE = "internal_promo/promo.xml";
    static constexpr const char* PROMO_FOLDER = "internal_promo/";
    static constexpr const char* ICON_FOLDER = "icon/";
    static constexpr const char* KEY_ALL_INSTALLED = "InternalPromoAllInstalled";
    static constexpr const char* KEY_PIVOT = "InternalPromoPivot";
    static constexpr const char* KEY_TIME = "InternalPromoTime";
    static constexpr int CATALOGUE_MAX_AGE = 259200;  // three days
    static constexpr int ICON_MAX_AGE = 1209600;      // fourteen days
    static constexpr int PROMO_QUIET_TIME = 28799;    // one pop-up per eight hours at most
    static constexpr std::size_t CATALOGUE_MAX_BYTES = 1u << 20;
    static constexpr std::size_t IMAGE_MAX_BYTES = 4u << 20;  // a promo image's file
    static constexpr std::size_t ICON_MAX_BYTES = 256u << 10;
    // What decoding a downloaded picture may cost, off the main thread: an icon is small, a promo
    // image fits the screen.
    static constexpr eng::ImageBudget ICON_BUDGET{256, 256, 256 * 256, 256 * 256 * 4, 0.25};
    static constexpr eng::ImageBudget PROMO_BUDGET{2048, 2048, 1080 * 1920, 1080 * 1920 * 4, 1.0};
    static constexpr std::size_t FILE_NAME_MAX_LENGTH = 128;
    static constexpr int PROMO_DIALOG_TAG = 7;
    static constexpr int MORE_GAMES_DIALOG_TAG = 9;
    static constexpr long CATALOGUE_TIMEOUT_MS = 10000;  // the more-games list waits no longer

    // Starts the HTTP client and its per-frame delivery on the stage's scheduler.
    static void Establish();
    // Cancels every download in flight; nothing is delivered afterwards.
    static void PrepareToShutdown();
    // Null outside Establish() .. PrepareToShutdown().
    static eng::HttpClient* GetHttpClient();

    // Refreshes the cached catalogue when it is missing or older than three days.
    static void InternalCrossPromoGet();
    // Always downloads the catalogue (the more-games list found none cached). An open more-games
    // dialog hears of the outcome: FetchingDone once stored, FetchingFailed otherwise.
    static void MoreGamesGet();
    // Whether a catalogue address is configured; without one nothing is ever fetched.
    static bool HasCatalogueAddress();
    // Decides, each time the title shows, whether to pop up a promotion and for which game.
    static void InternalCrossPromoPoke();
    // Shows the pop-up of one game, downloading its image first when it is not cached.
    static void InternalCrossPromoDisplay(const char* pszImageAddress, const char* pszPackageId);

    // The games of the cached catalogue, in order. An entry whose "android" could not safely name
    // a file, or whose "appid" is given but could not, is left out with one log line; an entry
    // without "appid" stays (its icon holder is empty). bFound tells whether the file exists.
    static std::vector<SPromoEntry> ReadCatalogue(bool& bFound);
    // A plain file name: not empty, ".", "..", no separator, NUL or control character, at most
    // FILE_NAME_MAX_LENGTH bytes.
    static bool IsSafeFileName(const std::string& strName);
    // The promo image address of an entry for a language number.
    static const std::string& PromoImageFor(const SPromoEntry& cEntry, int nLanguage);
    // The key of the names dictionary for a language number ("sc", "jp", "tc", else "en").
    static const char* NameKeyFor(int nLanguage);

    // GET strUrl (at most nMaxBytes); bytes that decode as an image within the budget are written
    // to strPath through a temporary name and fnStored runs. Anything else logs one line and
    // leaves no file.
    static void DownloadImage(const std::string& strUrl, const std::string& strPath, std::size_t nMaxBytes,
                              const eng::ImageBudget& budget, std::function<void()> fnStored);
    // Decodes a cached picture off the main thread within the budget; fnDone(true) runs on the
    // main thread once it is ready to show (a sprite of strPath then only uploads it). A file that
    // fails is deleted (DiscardCachedImage) and fnDone(false) runs. A downloaded picture that
    // decoded stays decoded for the first sprite made of its file.
    static void DecodeCachedImage(const std::string& strPath, const eng::ImageBudget& budget,
                                  std::function<void(bool)> fnDone);
    // Deletes a cached picture that did not decode, with one log line, and forgets its decode.
    static void DiscardCachedImage(const std::string& strPath, const std::string& strError);
    // Whether a download of strPath is in flight or being checked.
    static bool IsDownloading(const std::string& strPath);

    // The cache directory with its trailing '/'.
    static std::string GetCachePath();

    // Whether a game is installed: the social bridge, unless a test installed its own answer.
    static bool IsAppInstalled(const std::string& strPackageId);
    static void SetInstalledTest(std::function<bool(const std::string&)> fnInstalled);
    // The pop-ups live above this bridge and tell it how to reach them. The promo pop-up of a
    // decoded picture (installed by the title, which pokes; without one nothing is shown), and
    // the more-games dialog while it is open, told whether its catalogue request stored one.
    static void SetPromoPopUp(void (*pfnShow)(const std::string& strPackageId));
    static void SetMoreGamesFetchedHandler(std::function<void(bool bStored)> fnHandler);

    // Seconds since 1970: the wall clock, unless a test installed its own clock.
    static int Now();
    static void SetClock(std::function<int()> fnClock);

private:
    static void RequestCatalogue(bool bNotifyMoreGames);
    // Hands the decodes that have finished to their owners; once a frame.
    static void FinishDecodes();
    // Parses and caches a downloaded catalogue; false when it is not one or cannot be written.
    static bool StoreCatalogue(const std::string& strBody);
};
