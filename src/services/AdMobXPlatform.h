// The ad bridge's platform functions: the only code of AdMobX that knows the host. Each AdMobX
// operation calls one entry of the table the host installs at start (InstallAdMobXPlatform): the
// phone's over JNI (services/jni/), the desktop's in host/desktop/services/. Until a host installs
// its own, every entry does nothing. Main thread only.
//
// The host answers through the admobxOn* handlers, which pass each event to the bridge's listener
// (nothing happens without one), and asks where to place a banner through the two queries.
#pragma once

struct SAdMobXPlatform {
    void (*setAdUnitIdBanner)(const char* id) = [](const char*) {};
    void (*setAdUnitIdBoxPause)(const char* id) = [](const char*) {};
    void (*setAdUnitIdBoxExit)(const char* id) = [](const char*) {};
    void (*setAdUnitIdInterstitial)(const char* id) = [](const char*) {};
    void (*update)(float seconds) = [](float) {};
    void (*showBannerTop)() = [] {};
    void (*showBannerBottom)() = [] {};
    void (*hideBanner)() = [] {};
    void (*showBoxPause)() = [] {};
    void (*hideBoxPause)() = [] {};
    void (*showBoxExit)() = [] {};
    void (*hideBoxExit)() = [] {};
    void (*cacheInterstitial)() = [] {};
    void (*showInterstitial)() = [] {};
    void (*destroy)() = [] {};
};

// Replaces the whole table (a default-made one puts the do-nothing entries back).
void InstallAdMobXPlatform(const SAdMobXPlatform& sPlatform);

void admobxOnBannerViewDidReceiveAd();
void admobxOnBannerViewDidFailToReceiveAdWithError(const char* error);
void admobxOnBannerViewWillPresentScreen();
void admobxOnBannerViewWillDismissScreen();
void admobxOnBannerViewWillLeaveApplication();
void admobxOnInterstitialDidReceiveAd();
void admobxOnInterstitialDidFailToReceiveAdWithError(const char* error);
void admobxOnInterstitialWillPresentScreen();
void admobxOnInterstitialWillDismissScreen();
void admobxOnInterstitialWillLeaveApplication();

// The bottom edge of the design area and the banner height, in scene pixels cut to integers.
int admobxDesignPivotBottom();
int admobxDesignAdMobHeight();
