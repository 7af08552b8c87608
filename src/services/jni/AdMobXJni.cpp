// The ad bridge over JNI: host calls into com/tavik/AdMobX/AdMobXBridge and the functions it calls back.
#include "services/AdMobXPlatform.h"
#include "services/jni/JavaHost.h"
#include "services/jni/JniServices.h"

namespace {
const char* const HOST_CLASS = "com/tavik/AdMobX/AdMobXBridge";

void AdMob_setAdUnitIdBannerJNI(const char* id) { CallHostVoid(HOST_CLASS, "setAdUnitIdBanner", "(Ljava/lang/String;)V", id); }
void AdMob_setAdUnitIdBoxPauseJNI(const char* id) { CallHostVoid(HOST_CLASS, "setAdUnitIdBoxPause", "(Ljava/lang/String;)V", id); }
void AdMob_setAdUnitIdBoxExitJNI(const char* id) { CallHostVoid(HOST_CLASS, "setAdUnitIdBoxExit", "(Ljava/lang/String;)V", id); }
void AdMob_setAdUnitIdInterstitialJNI(const char* id) { CallHostVoid(HOST_CLASS, "setAdUnitIdInterstitial", "(Ljava/lang/String;)V", id); }
void AdMob_updateJNI(float seconds) { CallHostVoid(HOST_CLASS, "update", "(F)V", seconds); }
void AdMob_showBannerTopJNI() { CallHostVoid(HOST_CLASS, "showBannerTop", "()V"); }
void AdMob_showBannerBottomJNI() { CallHostVoid(HOST_CLASS, "showBannerBottom", "()V"); }
void AdMob_hideBannerJNI() { CallHostVoid(HOST_CLASS, "hideBanner", "()V"); }
void AdMob_showBoxPauseJNI() { CallHostVoid(HOST_CLASS, "showBoxPause", "()V"); }
void AdMob_hideBoxPauseJNI() { CallHostVoid(HOST_CLASS, "hideBoxPause", "()V"); }
void AdMob_showBoxExitJNI() { CallHostVoid(HOST_CLASS, "showBoxExit", "()V"); }
void AdMob_hideBoxExitJNI() { CallHostVoid(HOST_CLASS, "hideBoxExit", "()V"); }
void AdMob_cacheInterstitialJNI() { CallHostVoid(HOST_CLASS, "cacheInterstitial", "()V"); }
void AdMob_showInterstitialJNI() { CallHostVoid(HOST_CLASS, "showInterstitial", "()V"); }
void AdMob_destroyJNI() { CallHostVoid(HOST_CLASS, "destroyAdMobXBridge", "()V"); }
}  // namespace

extern "C" {
// The JVM finds these functions by name, with package, class and method joined by underscores, and
// extern "C" keeps the names unmangled. The jclass parameter means the Java methods are declared
// static native.
JNIEXPORT void JNICALL Java_com_tavik_AdMobX_AdMobXBridge_bannerViewDidReceiveAd(JNIEnv*, jclass) { admobxOnBannerViewDidReceiveAd(); }
JNIEXPORT void JNICALL Java_com_tavik_AdMobX_AdMobXBridge_bannerViewDidFailToReceiveAdWithError(JNIEnv* pEnv, jclass, jstring error)
{
    // The CJavaText temporary lives until the handler returns, so the text pointer is valid only
    // during that call and has to be copied to be kept.
    admobxOnBannerViewDidFailToReceiveAdWithError(CJavaText(pEnv, error).c_str());
}
JNIEXPORT void JNICALL Java_com_tavik_AdMobX_AdMobXBridge_bannerViewWillPresentScreen(JNIEnv*, jclass) { admobxOnBannerViewWillPresentScreen(); }
JNIEXPORT void JNICALL Java_com_tavik_AdMobX_AdMobXBridge_bannerViewWillDismissScreen(JNIEnv*, jclass) { admobxOnBannerViewWillDismissScreen(); }
JNIEXPORT void JNICALL Java_com_tavik_AdMobX_AdMobXBridge_bannerViewWillLeaveApplication(JNIEnv*, jclass) { admobxOnBannerViewWillLeaveApplication(); }
JNIEXPORT void JNICALL Java_com_tavik_AdMobX_AdMobXBridge_interstitialDidReceiveAd(JNIEnv*, jclass) { admobxOnInterstitialDidReceiveAd(); }
JNIEXPORT void JNICALL Java_com_tavik_AdMobX_AdMobXBridge_interstitialDidFailToReceiveAdWithError(JNIEnv* pEnv, jclass, jstring error)
{
    admobxOnInterstitialDidFailToReceiveAdWithError(CJavaText(pEnv, error).c_str());
}
JNIEXPORT void JNICALL Java_com_tavik_AdMobX_AdMobXBridge_interstitialWillPresentScreen(JNIEnv*, jclass) { admobxOnInterstitialWillPresentScreen(); }
JNIEXPORT void JNICALL Java_com_tavik_AdMobX_AdMobXBridge_interstitialWillDismissScreen(JNIEnv*, jclass) { admobxOnInterstitialWillDismissScreen(); }
JNIEXPORT void JNICALL Java_com_tavik_AdMobX_AdMobXBridge_interstitialWillLeaveApplication(JNIEnv*, jclass) { admobxOnInterstitialWillLeaveApplication(); }
JNIEXPORT jint JNICALL Java_com_tavik_AdMobX_AdMobXBridge_getDesignPivotBottom(JNIEnv*, jclass) { return admobxDesignPivotBottom(); }
JNIEXPORT jint JNICALL Java_com_tavik_AdMobX_AdMobXBridge_getDesignAdMobHeight(JNIEnv*, jclass) { return admobxDesignAdMobHeight(); }
}

void InstallAdMobXJni()
{
    InstallAdMobXPlatform({
        .setAdUnitIdBanner = AdMob_setAdUnitIdBannerJNI,
        .setAdUnitIdBoxPause = AdMob_setAdUnitIdBoxPauseJNI,
        .setAdUnitIdBoxExit = AdMob_setAdUnitIdBoxExitJNI,
        .setAdUnitIdInterstitial = AdMob_setAdUnitIdInterstitialJNI,
        .update = AdMob_updateJNI,
        .showBannerTop = AdMob_showBannerTopJNI,
        .showBannerBottom = AdMob_showBannerBottomJNI,
        .hideBanner = AdMob_hideBannerJNI,
        .showBoxPause = AdMob_showBoxPauseJNI,
        .hideBoxPause = AdMob_hideBoxPauseJNI,
        .showBoxExit = AdMob_showBoxExitJNI,
        .hideBoxExit = AdMob_hideBoxExitJNI,
        .cacheInterstitial = AdMob_cacheInterstitialJNI,
        .showInterstitial = AdMob_showInterstitialJNI,
        .destroy = AdMob_destroyJNI,
    });
}
