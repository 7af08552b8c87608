// Ads on a desktop: none are shown. Every request is accepted; the first one logs that once.
#include "engine/base/Log.h"
#include "services/AdMobXPlatform.h"
#include "desktop/services/DesktopServices.h"

namespace {
void Accept()
{
    static bool s_bLogged = false;
    if (s_bLogged) return;
    s_bLogged = true;
    eng::log("Ads: none are shown on a desktop; requests are accepted");
}

void AdMob_setAdUnitIdBannerJNI(const char*) { Accept(); }
void AdMob_setAdUnitIdBoxPauseJNI(const char*) { Accept(); }
void AdMob_setAdUnitIdBoxExitJNI(const char*) { Accept(); }
void AdMob_setAdUnitIdInterstitialJNI(const char*) { Accept(); }
void AdMob_updateJNI(float) { Accept(); }
void AdMob_showBannerTopJNI() { Accept(); }
void AdMob_showBannerBottomJNI() { Accept(); }
void AdMob_hideBannerJNI() { Accept(); }
void AdMob_showBoxPauseJNI() { Accept(); }
void AdMob_hideBoxPauseJNI() { Accept(); }
void AdMob_showBoxExitJNI() { Accept(); }
void AdMob_hideBoxExitJNI() { Accept(); }
void AdMob_cacheInterstitialJNI() { Accept(); }
void AdMob_showInterstitialJNI() { Accept(); }
void AdMob_destroyJNI() {}
}  // namespace

void InstallDesktopAdMobX()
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
