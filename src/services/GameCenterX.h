#pragma once

template <class T> class CGamePart;
class GameCenterXDelegate;

// Bridge to the host's game services (sign-in, leaderboards, achievements).
class GameCenterX {
public:
    static GameCenterX* sharedGameCenterX();
    static void purgeGameCenterX();

    void setup();
    bool isReady();
    void reSignIn();
    void displayGameCenter();
    void submitScore(const char* leaderboardId, int score);
    void displayLeaderboard(const char* leaderboardId);
    void unlock(const char* achievementId);
    void displayAchievements();

    // Not owned: purging the bridge does not delete the listener, so whoever sets this must clear
    // it before the listener dies.
    GameCenterXDelegate* m_pDelegate = nullptr;

private:
    friend class CGamePart<GameCenterX>;
    GameCenterX() = default;
};
