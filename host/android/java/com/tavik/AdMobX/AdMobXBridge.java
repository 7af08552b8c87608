package com.tavik.AdMobX;

import com.tavik.HostCalls;

/**
 * The ad service's host class. The native side calls the static methods below; each is recorded in
 * {@link HostCalls}. The static native methods are the native side's answers.
 */
public final class AdMobXBridge {
    private AdMobXBridge() {}

    public static void setAdUnitIdBanner(String id) {
        HostCalls.record("AdMobX.setAdUnitIdBanner", id);
    }

    public static void setAdUnitIdBoxPause(String id) {
        HostCalls.record("AdMobX.setAdUnitIdBoxPause", id);
    }

    public static void setAdUnitIdBoxExit(String id) {
        HostCalls.record("AdMobX.setAdUnitIdBoxExit", id);
    }

    public static void setAdUnitIdInterstitial(String id) {
        HostCalls.record("AdMobX.setAdUnitIdInterstitial", id);
    }

    public static void update(float seconds) {
        HostCalls.record("AdMobX.update", seconds);
    }

    public static void showBannerTop() {
        HostCalls.record("AdMobX.showBannerTop");
    }

    public static void showBannerBottom() {
        HostCalls.record("AdMobX.showBannerBottom");
    }

    public static void hideBanner() {
        HostCalls.record("AdMobX.hideBanner");
    }

    public static void showBoxPause() {
        HostCalls.record("AdMobX.showBoxPause");
    }

    public static void hideBoxPause() {
        HostCalls.record("AdMobX.hideBoxPause");
    }

    public static void showBoxExit() {
        HostCalls.record("AdMobX.showBoxExit");
    }

    public static void hideBoxExit() {
        HostCalls.record("AdMobX.hideBoxExit");
    }

    public static void cacheInterstitial() {
        HostCalls.record("AdMobX.cacheInterstitial");
    }

    public static void showInterstitial() {
        HostCalls.record("AdMobX.showInterstitial");
    }

    public static void destroyAdMobXBridge() {
        HostCalls.record("AdMobX.destroyAdMobXBridge");
    }

    public static native void bannerViewDidReceiveAd();
    public static native void bannerViewDidFailToReceiveAdWithError(String error);
    public static native void bannerViewWillPresentScreen();
    public static native void bannerViewWillDismissScreen();
    public static native void bannerViewWillLeaveApplication();
    public static native void interstitialDidReceiveAd();
    public static native void interstitialDidFailToReceiveAdWithError(String error);
    public static native void interstitialWillPresentScreen();
    public static native void interstitialWillDismissScreen();
    public static native void interstitialWillLeaveApplication();
    public static native int getDesignPivotBottom();
    public static native int getDesignAdMobHeight();
}
