// The game-services bridge's platform functions: the only code of GameCenterX that knows the host.
// The host installs its table at start (InstallGameCenterXPlatform): the phone's over JNI
// (services/jni/), the desktop's in host/desktop/services/. Until then every entry does nothing
// and the bridge is never ready. Main thread only.
//
// The host reports sign-in changes through the gamecenterxOn* handlers (passed to the bridge's
// listener when one is set) and asks whether the player was signed in through the query, which
// reads the save data directly.
#pragma once

struct SGameCenterXPlatform {
    void (*setup)() = [] {};
    bool (*isReady)() = [] { return false; };
    void (*reSignIn)() = [] {};
    void (*displayGameCenter)() = [] {};
    void (*submitScore)(const char* leaderboardId, int score) = [](const char*, int) {};
    void (*displayLeaderboard)(const char* leaderboardId) = [](const char*) {};
    void (*unlock)(const char* achievementId) = [](const char*) {};
    void (*displayAchievements)() = [] {};
    void (*destroy)() = [] {};
};

// Replaces the whole table (a default-made one puts the do-nothing entries back).
void InstallGameCenterXPlatform(const SGameCenterXPlatform& sPlatform);

void gamecenterxOnSignIn(bool bSignedIn);
void gamecenterxOnSignOut(bool bSignedOut);

// "GameCenterSignedIn" of the save data; false before start-up.
bool gamecenterxIsSignedIn();
