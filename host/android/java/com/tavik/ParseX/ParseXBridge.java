package com.tavik.ParseX;

import com.tavik.HostCalls;

/**
 * The online score table's host class. The native side calls the static methods below; each is recorded in
 * {@link HostCalls}. The static native methods are the native side's answers.
 */
public final class ParseXBridge {
    private ParseXBridge() {}

    public static void setApplicationIdAndClientKey(String applicationId, String clientKey) {
        HostCalls.record("ParseX.setApplicationIdAndClientKey", applicationId, clientKey);
    }

    /** The replay (JSON text, empty for none) of the score the next {@link #doSaveScore} saves. */
    public static void setScoreReplay(String replay) { HostCalls.record("ParseX.setScoreReplay", replay); }

    public static void setSession(String anonymousId, String sessionToken) {
        HostCalls.record("ParseX.setSession", anonymousId, sessionToken);
    }

    public static void doSaveScore(String className, String playerName, int score, String objectId) {
        HostCalls.record("ParseX.doSaveScore", className, playerName, score, objectId);
    }

    public static void doFetchRanking(String className) {
        HostCalls.record("ParseX.doFetchRanking", className);
    }

    public static void doSaveDailyScore(String className, String playerName, int score, String day, String objectId) {
        HostCalls.record("ParseX.doSaveDailyScore", className, playerName, score, day, objectId);
    }

    public static void doFetchDailyRanking(String className, String day) {
        HostCalls.record("ParseX.doFetchDailyRanking", className, day);
    }

    public static void destroyParseXBridge() {
        HostCalls.record("ParseX.destroyParseXBridge");
    }

    public static native void parseGameScoreSetObjectId(String objectId);
    public static native void parseGameScoreSetSession(String anonymousId, String sessionToken);
    public static native void parseDailyScoreSetObjectId(String objectId);
    public static native void parseFetchRankingSetBegin();
    public static native void parseFetchRankingSetData(String objectId, String playerName, int score);
    public static native void parseFetchRankingSetDone();
    public static native void parseFetchRankingSetFail();
    public static native String localParsePlatform();
    public static native String localParseModel();
    public static native String localParseLanguage();
}
