/*
 * Forwards each ad operation to its platform function and hands the host's events to a single
 * delegate. The bridge keeps no ad state of its own, just the delegate pointer, which it neither
 * creates nor deletes. Handlers look the delegate up anew for each event, so a change of
 * m_pDelegate takes effect from the next one.
 */
#include "services/AdMobX.h"

#include "services/AdMobXDelegate.h"
#include "app/LayoutMetrics.h"
#include "services/AdMobXPlatform.h"

AdMobX* AdMobX::s_pInstance = nullptr;

AdMobX* AdMobX::sharedAdMobX()
{
    // Creation takes no lock, which relies on the main-thread rule of the platform functions.
    if (!s_pInstance) s_pInstance = new AdMobX();
    return s_pInstance;
}

void AdMobX::purgeAdMobX()
{
    // The delegate itself is not deleted. A later sharedAdMobX call builds a new bridge whose
    // delegate is null until it is set again.
    delete s_pInstance;
    s_pInstance = nullptr;
    AdMob_destroyJNI();
}

void AdMobX::setAdUnitIdBanner(const char* id) { AdMob_setAdUnitIdBannerJNI(id); }
void AdMobX::setAdUnitIdBoxPause(const char* id) { AdMob_setAdUnitIdBoxPauseJNI(id); }
void AdMobX::setAdUnitIdBoxExit(const char* id) { AdMob_setAdUnitIdBoxExitJNI(id); }
void AdMobX::setAdUnitIdInterstitial(const char* id) { AdMob_setAdUnitIdInterstitialJNI(id); }
void AdMobX::update(float seconds) { AdMob_updateJNI(seconds); }
void AdMobX::showBannerTop() { AdMob_showBannerTopJNI(); }
void AdMobX::showBannerBottom() { AdMob_showBannerBottomJNI(); }
void AdMobX::hideBanner() { AdMob_hideBannerJNI(); }
void AdMobX::showBoxPause() { AdMob_showBoxPauseJNI(); }
void AdMobX::hideBoxPause() { AdMob_hideBoxPauseJNI(); }
void AdMobX::showBoxExit() { AdMob_showBoxExitJNI(); }
void AdMobX::hideBoxExit() { AdMob_hideBoxExitJNI(); }
void AdMobX::cacheInterstitial() { AdMob_cacheInterstitialJNI(); }
void AdMobX::showInterstitial() { AdMob_showInterstitialJNI(); }

namespace {
// Creates the bridge if there is none, so an event arriving after a purge meets a null delegate
// and is dropped.
AdMobXDelegate* Listener() { return AdMobX::sharedAdMobX()->m_pDelegate; }
}  // namespace

void admobxOnBannerViewDidReceiveAd()
{
    if (AdMobXDelegate* p = Listener()) p->bannerViewDidReceiveAd();
}
void admobxOnBannerViewDidFailToReceiveAdWithError(const char* error)
{
    // The error text is passed on as received, null included; CAdsDelegate handles that case in
    // Report.
    if (AdMobXDelegate* p = Listener()) p->bannerViewDidFailToReceiveAdWithError(error);
}
void admobxOnBannerViewWillPresentScreen()
{
    if (AdMobXDelegate* p = Listener()) p->bannerViewWillPresentScreen();
}
void admobxOnBannerViewWillDismissScreen()
{
    if (AdMobXDelegate* p = Listener()) p->bannerViewWillDismissScreen();
}
void admobxOnBannerViewWillLeaveApplication()
{
    if (AdMobXDelegate* p = Listener()) p->bannerViewWillLeaveApplication();
}
void admobxOnInterstitialDidReceiveAd()
{
    if (AdMobXDelegate* p = Listener()) p->interstitialDidReceiveAd();
}
void admobxOnInterstitialDidFailToReceiveAdWithError(const char* error)
{
    if (AdMobXDelegate* p = Listener()) p->interstitialDidFailToReceiveAdWithError(error);
}
void admobxOnInterstitialWillPresentScreen()
{
    if (AdMobXDelegate* p = Listener()) p->interstitialWillPresentScreen();
}
void admobxOnInterstitialWillDismissScreen()
{
    if (AdMobXDelegate* p = Listener()) p->interstitialWillDismissScreen();
}
void admobxOnInterstitialWillLeaveApplication()
{
    if (AdMobXDelegate* p = Listener()) p->interstitialWillLeaveApplication();
}

// The cast drops the fraction: 90.7 would become 90.
int admobxDesignPivotBottom() { return static_cast<int>(DESIGN_PIVOT_BOTTOM); }
int admobxDesignAdMobHeight() { return static_cast<int>(ADMOB_BANNER_HEIGHT); }
