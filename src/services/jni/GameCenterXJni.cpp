// The game-services bridge over JNI: host calls into com/tavik/GameCenterX/GameCenterXBridge and the
// functions it calls back.
#include "services/GameCenterXPlatform.h"
#include "services/jni/JavaHost.h"
#include "services/jni/JniServices.h"

namespace {
const char* const HOST_CLASS = "com/tavik/GameCenterX/GameCenterXBridge";

void GameCenter_setupJNI() { CallHostVoid(HOST_CLASS, "setup", "()V"); }
bool GameCenter_isReadyJNI() { return CallHostBoolean(HOST_CLASS, "isReady", "()Z"); }
void GameCenter_reSignInJNI() { CallHostVoid(HOST_CLASS, "reSignIn", "()V"); }
void GameCenter_displayGameCenterJNI() { CallHostVoid(HOST_CLASS, "displayGameCenter", "()V"); }
void GameCenter_submitScoreJNI(const char* leaderboardId, int score) { CallHostVoid(HOST_CLASS, "submitScore", "(Ljava/lang/String;I)V", leaderboardId, score); }
void GameCenter_displayLeaderboardJNI(const char* leaderboardId) { CallHostVoid(HOST_CLASS, "displayLeaderboard", "(Ljava/lang/String;)V", leaderboardId); }
void GameCenter_unlockJNI(const char* achievementId) { CallHostVoid(HOST_CLASS, "unlock", "(Ljava/lang/String;)V", achievementId); }
void GameCenter_displayAchievementsJNI() { CallHostVoid(HOST_CLASS, "displayAchievements", "()V"); }
void GameCenter_destroyJNI() { CallHostVoid(HOST_CLASS, "destroyGameCenterXBridge", "()V"); }
}  // namespace

extern "C" {
JNIEXPORT void JNICALL Java_com_tavik_GameCenterX_GameCenterXBridge_onSignIn(JNIEnv*, jclass, jboolean bSignedIn)
{
    // jboolean is an unsigned byte; comparing with JNI_FALSE turns a nonzero value into true.
    gamecenterxOnSignIn(bSignedIn != JNI_FALSE);
}
JNIEXPORT void JNICALL Java_com_tavik_GameCenterX_GameCenterXBridge_onSignOut(JNIEnv*, jclass, jboolean bSignedOut)
{
    gamecenterxOnSignOut(bSignedOut != JNI_FALSE);
}
// Reads the save data directly, so unlike the two handlers above it does not create the bridge
// object when none exists.
JNIEXPORT jboolean JNICALL Java_com_tavik_GameCenterX_GameCenterXBridge_isGameCenterSignedIn(JNIEnv*, jclass)
{
    return gamecenterxIsSignedIn() ? JNI_TRUE : JNI_FALSE;
}
}

void InstallGameCenterXJni()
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
