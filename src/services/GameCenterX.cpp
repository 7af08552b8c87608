#include "services/GameCenterX.h"

#include "services/GameCenterXDelegate.h"
#include "services/GameCenterXPlatform.h"
#include "base/GameContext.h"
#include "storage/CommonUserData.h"

namespace {
SGameCenterXPlatform s_sPlatform;
}  // namespace

void InstallGameCenterXPlatform(const SGameCenterXPlatform& sPlatform)
{
    s_sPlatform = sPlatform;
}

GameCenterX* GameCenterX::sharedGameCenterX()
{
    return GameContext().m_cGameCenterX.GetOrMake();
}

void GameCenterX::purgeGameCenterX()
{
    GameContext().m_cGameCenterX.Reset();
    s_sPlatform.destroy();
}

void GameCenterX::setup()
{
    s_sPlatform.setup();
}
bool GameCenterX::isReady()
{
    return s_sPlatform.isReady();
}
void GameCenterX::reSignIn()
{
    s_sPlatform.reSignIn();
}
void GameCenterX::displayGameCenter()
{
    s_sPlatform.displayGameCenter();
}
void GameCenterX::submitScore(const char* leaderboardId, int score)
{
    s_sPlatform.submitScore(leaderboardId, score);
}
void GameCenterX::displayLeaderboard(const char* leaderboardId)
{
    s_sPlatform.displayLeaderboard(leaderboardId);
}
void GameCenterX::unlock(const char* achievementId)
{
    s_sPlatform.unlock(achievementId);
}
void GameCenterX::displayAchievements()
{
    s_sPlatform.displayAchievements();
}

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
    const CCommonUserData* pcData = AppCommonUserData();
    return pcData && pcData->IsGameCenterSignedIn();
}
