// The game-services bridge's platform functions: the only code of GameCenterX that knows the host.
// The phone build implements them over JNI (services/jni/), the desktop build in
// host/desktop/services/. Main thread only.
//
// The host reports sign-in changes through the gamecenterxOn* handlers (passed to the bridge's
// listener when one is set) and asks whether the player was signed in through the query, which
// reads the save data directly.
#pragma once

void GameCenter_setupJNI();
bool GameCenter_isReadyJNI();
void GameCenter_reSignInJNI();
void GameCenter_displayGameCenterJNI();
void GameCenter_submitScoreJNI(const char* leaderboardId, int score);
void GameCenter_displayLeaderboardJNI(const char* leaderboardId);
void GameCenter_unlockJNI(const char* achievementId);
void GameCenter_displayAchievementsJNI();
void GameCenter_destroyJNI();

void gamecenterxOnSignIn(bool bSignedIn);
void gamecenterxOnSignOut(bool bSignedOut);

// "GameCenterSignedIn" of the save data; false before start-up.
bool gamecenterxIsSignedIn();
