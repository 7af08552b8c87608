package com.tavik.ViralX;

import com.tavik.HostCalls;

/**
 * A social host class that lacks isAppInstalled, openApp and shareScore: the native side must
 * treat those calls as no-ops (and isAppInstalled as false). The other methods record as usual.
 */
public final class ViralXBridge {
    private ViralXBridge() {}

    public static void facebookSetAppId(String appId) {
        HostCalls.record("ViralX.facebookSetAppId", appId);
    }

    public static void facebookActivateApp() {
        HostCalls.record("ViralX.facebookActivateApp");
    }

    public static void shareTitle(String text) {
        HostCalls.record("ViralX.shareTitle", text);
    }

    public static void goToRate() {
        HostCalls.record("ViralX.goToRate");
    }

    public static void goToLike() {
        HostCalls.record("ViralX.goToLike");
    }

    public static void goToPrivacyPolicy() {
        HostCalls.record("ViralX.goToPrivacyPolicy");
    }

    public static void offerToRate() {
        HostCalls.record("ViralX.offerToRate");
    }

    public static void offerToLike() {
        HostCalls.record("ViralX.offerToLike");
    }

    public static void openInAppSheet(String appId) {
        HostCalls.record("ViralX.openInAppSheet", appId);
    }

    public static void destroyViralXBridge() {
        HostCalls.record("ViralX.destroyViralXBridge");
    }

    public static native void onViralRated();
    public static native void onViralLiked();
    public static native String getScreenShotPanelScore();
    public static native String getScreenShotPanelTitle();
    public static native String getAndroidAppId();
    public static native String getFacebookPageToLike();
    public static native String getPrivacyPolicyUrl();
}
