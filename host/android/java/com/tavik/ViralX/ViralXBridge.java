package com.tavik.ViralX;

import com.tavik.HostCalls;

/**
 * The social features' host class. The native side calls the static methods below; each is recorded in
 * {@link HostCalls}. The static native methods are the native side's answers.
 */
public final class ViralXBridge {
    private ViralXBridge() {}

    public static void facebookSetAppId(String appId) {
        HostCalls.record("ViralX.facebookSetAppId", appId);
    }

    public static void facebookActivateApp() {
        HostCalls.record("ViralX.facebookActivateApp");
    }

    public static void shareScore(String text) {
        HostCalls.record("ViralX.shareScore", text);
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

    public static boolean isAppInstalled(String packageId) {
        HostCalls.record("ViralX.isAppInstalled", packageId);
        return HostCalls.installed.contains(packageId);
    }

    public static void openInAppSheet(String appId) {
        HostCalls.record("ViralX.openInAppSheet", appId);
    }

    public static void openApp(String packageId) {
        HostCalls.record("ViralX.openApp", packageId);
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
