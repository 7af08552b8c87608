// The ad bridge's platform functions: the only code of AdMobX that knows the host. Each AdMobX
// operation forwards to one of these. The phone build implements them over JNI (services/jni/),
// the desktop build in host/desktop/services/. Main thread only.
//
// The host answers through the admobxOn* handlers, which pass each event to the bridge's listener
// (nothing happens without one), and asks where to place a banner through the two queries.
#pragma once

void AdMob_setAdUnitIdBannerJNI(const char* id);
void AdMob_setAdUnitIdBoxPauseJNI(const char* id);
void AdMob_setAdUnitIdBoxExitJNI(const char* id);
void AdMob_setAdUnitIdInterstitialJNI(const char* id);
void AdMob_updateJNI(float seconds);
void AdMob_showBannerTopJNI();
void AdMob_showBannerBottomJNI();
void AdMob_hideBannerJNI();
void AdMob_showBoxPauseJNI();
void AdMob_hideBoxPauseJNI();
void AdMob_showBoxExitJNI();
void AdMob_hideBoxExitJNI();
void AdMob_cacheInterstitialJNI();
void AdMob_showInterstitialJNI();
void AdMob_destroyJNI();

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
