#include "services/GameCenterX.h"

GameCenterX* GameCenterX::s_pInstance = nullptr;

GameCenterX* GameCenterX::sharedGameCenterX()
{
    if (!s_pInstance) s_pInstance = new GameCenterX();
    return s_pInstance;
}

void GameCenterX::purgeGameCenterX()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

void GameCenterX::setup() {}
bool GameCenterX::isReady() { return false; }
void GameCenterX::reSignIn() {}
void GameCenterX::displayGameCenter() {}
void GameCenterX::submitScore(const char*, int) {}
void GameCenterX::displayLeaderboard(const char*) {}
void GameCenterX::unlock(const char*) {}
void GameCenterX::displayAchievements() {}
