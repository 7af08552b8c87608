package com.tavik.ViralX;

import com.tavik.HostCalls;

/**
 * A social host class with only three of its methods and one native answer: the native side must
 * treat the other calls as no-ops (and isAppInstalled as false).
 */
public final class ViralXBridge {
    private ViralXBridge() {}

    public static void facebookSetAppId(String appId) {
        HostCalls.record("ViralX.facebookSetAppId", appId);
    }

    public static void shareTitle(String text) {
        HostCalls.record("ViralX.shareTitle", text);
    }

    public static void goToRate() {
        HostCalls.record("ViralX.goToRate");
    }

    public static native String getScreenShotPanelTitle();
}
