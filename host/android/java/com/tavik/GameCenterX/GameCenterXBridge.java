package com.tavik.GameCenterX;

import com.tavik.HostCalls;

/**
 * The game-services host class. The native side calls the static methods below; each is recorded in
 * {@link HostCalls}. The static native methods are the native side's answers.
 */
public final class GameCenterXBridge {
    private GameCenterXBridge() {}

    public static void setup() {
        HostCalls.record("GameCenterX.setup");
    }

    public static boolean isReady() {
        HostCalls.record("GameCenterX.isReady");
        return HostCalls.ready;
    }

    public static void reSignIn() {
        HostCalls.record("GameCenterX.reSignIn");
    }

    public static void displayGameCenter() {
        HostCalls.record("GameCenterX.displayGameCenter");
    }

    public static void submitScore(String leaderboardId, int score) {
        HostCalls.record("GameCenterX.submitScore", leaderboardId, score);
    }

    public static void displayLeaderboard(String leaderboardId) {
        HostCalls.record("GameCenterX.displayLeaderboard", leaderboardId);
    }

    public static void unlock(String achievementId) {
        HostCalls.record("GameCenterX.unlock", achievementId);
    }

    public static void displayAchievements() {
        HostCalls.record("GameCenterX.displayAchievements");
    }

    public static void destroyGameCenterXBridge() {
        HostCalls.record("GameCenterX.destroyGameCenterXBridge");
    }

    public static native void onSignIn(boolean signedIn);
    public static native void onSignOut(boolean signedOut);
    public static native boolean isGameCenterSignedIn();
}
