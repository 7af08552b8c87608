// Ads on a desktop: none are shown. Every request is accepted; the first one logs that once.
#include "engine/base/Log.h"
#include "services/AdMobXPlatform.h"

namespace {
// The static flag lasts for the whole process, so calls that repeat, such as the update, add no
// further log lines.
void Accept()
{
    static bool s_bLogged = false;
    if (s_bLogged) return;
    s_bLogged = true;
    eng::log("Ads: none are shown on a desktop; requests are accepted");
}
}  // namespace

// The unit ids are ignored, here and in the three setters below.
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
// Nothing was created, so there is nothing to release, and a shutdown alone does not log the
// message.
void AdMob_destroyJNI() {}
