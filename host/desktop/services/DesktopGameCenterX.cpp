// Game services on a desktop: there are none. Set-up and silent sign-in do nothing, the bridge
// is never ready, and asking for the game-services screens logs that they are not available.
#include "engine/base/Log.h"
#include "services/GameCenterXPlatform.h"
#include "desktop/services/DesktopServices.h"

namespace {
void NotAvailable()
{
    eng::log("Game services: not available on a desktop");
}

void GameCenter_setupJNI() {}
bool GameCenter_isReadyJNI() { return false; }
void GameCenter_reSignInJNI() {}
void GameCenter_displayGameCenterJNI() { NotAvailable(); }
void GameCenter_submitScoreJNI(const char*, int) {}
void GameCenter_displayLeaderboardJNI(const char*) { NotAvailable(); }
void GameCenter_unlockJNI(const char*) {}
void GameCenter_displayAchievementsJNI() { NotAvailable(); }
void GameCenter_destroyJNI() {}
}  // namespace

void InstallDesktopGameCenterX()
{
    InstallGameCenterXPlatform({
        .setup = GameCenter_setupJNI,
        .isReady = GameCenter_isReadyJNI,
        .reSignIn = GameCenter_reSignInJNI,
        .displayGameCenter = GameCenter_displayGameCenterJNI,
        .submitScore = GameCenter_submitScoreJNI,
        .displayLeaderboard = GameCenter_displayLeaderboardJNI,
        .unlock = GameCenter_unlockJNI,
        .displayAchievements = GameCenter_displayAchievementsJNI,
        .destroy = GameCenter_destroyJNI,
    });
}
