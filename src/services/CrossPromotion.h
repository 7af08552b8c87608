#pragma once

// Cross-promotion of the maker's other games: the downloaded catalogue, the promo pop-up rules
// and the download of the pop-up images.
class CCrossPromotion {
public:
    // Refreshes the cached catalogue when it is missing or older than three days.
    static void InternalCrossPromoGet();
    // Always downloads the catalogue (the more-games list found none cached).
    static void MoreGamesGet();
    // Decides, each time the title shows, whether to pop up a promotion and for which game.
    static void InternalCrossPromoPoke();
    // Shows the pop-up of one game, downloading its image first when it is not cached.
    static void InternalCrossPromoDisplay(const char* pszImageAddress, const char* pszPackageId);
};
