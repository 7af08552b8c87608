/*
 * Forwards game-service requests to the platform functions and passes sign-in events from the host
 * back to one listener. The bridge object is created on first use and holds nothing but the
 * listener pointer, so the requests work on no state here. Host events reach the listener through
 * the shared object, while the sign-in query reads the save data instead.
 */
#include "services/GameCenterX.h"

#include "app/AppDataAccessHelper.h"
#include "services/GameCenterXDelegate.h"
#include "services/GameCenterXPlatform.h"
#include "storage/CommonUserData.h"

GameCenterX* GameCenterX::s_pInstance = nullptr;

GameCenterX* GameCenterX::sharedGameCenterX()
{
    if (!s_pInstance) s_pInstance = new GameCenterX();
    return s_pInstance;
}

// The listener pointer goes with the object. A host event that arrives later makes
// sharedGameCenterX() build a new bridge whose listener is null, so the event is dropped.
void GameCenterX::purgeGameCenterX()
{
    delete s_pInstance;
    s_pInstance = nullptr;
    GameCenter_destroyJNI();
}

void GameCenterX::setup() { GameCenter_setupJNI(); }
bool GameCenterX::isReady() { return GameCenter_isReadyJNI(); }
void GameCenterX::reSignIn() { GameCenter_reSignInJNI(); }
void GameCenterX::displayGameCenter() { GameCenter_displayGameCenterJNI(); }
void GameCenterX::submitScore(const char* leaderboardId, int score) { GameCenter_submitScoreJNI(leaderboardId, score); }
void GameCenterX::displayLeaderboard(const char* leaderboardId) { GameCenter_displayLeaderboardJNI(leaderboardId); }
void GameCenterX::unlock(const char* achievementId) { GameCenter_unlockJNI(achievementId); }
void GameCenterX::displayAchievements() { GameCenter_displayAchievementsJNI(); }

void gamecenterxOnSignIn(bool bSignedIn)
{
    if (GameCenterXDelegate* p = GameCenterX::sharedGameCenterX()->m_pDelegate) p->onGameCenterSignIn(bSignedIn);
}

void gamecenterxOnSignOut(bool bSignedOut)
{
    if (GameCenterXDelegate* p = GameCenterX::sharedGameCenterX()->m_pDelegate) p->onGameCenterSignOut(bSignedOut);
}

bool gamecenterxIsSignedIn()
{
    const CCommonUserData* pcData = CAppDataAccessHelper::m_pcCommonUserData;
    return pcData && pcData->IsGameCenterSignedIn();
}
