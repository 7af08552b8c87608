#include "services/AdMobX.h"

#include "services/AdMobXDelegate.h"
#include "base/LayoutMetrics.h"
#include "services/AdMobXPlatform.h"
#include "base/GameContext.h"

namespace {
SAdMobXPlatform s_sPlatform;
}  // namespace

void InstallAdMobXPlatform(const SAdMobXPlatform& sPlatform)
{
    s_sPlatform = sPlatform;
}

AdMobX* AdMobX::sharedAdMobX()
{
    return GameContext().m_cAdMobX.GetOrMake();
}

void AdMobX::purgeAdMobX()
{
    GameContext().m_cAdMobX.Reset();
    s_sPlatform.destroy();
}

void AdMobX::setAdUnitIdBanner(const char* id)
{
    s_sPlatform.setAdUnitIdBanner(id);
}
void AdMobX::setAdUnitIdBoxPause(const char* id)
{
    s_sPlatform.setAdUnitIdBoxPause(id);
}
void AdMobX::setAdUnitIdBoxExit(const char* id)
{
    s_sPlatform.setAdUnitIdBoxExit(id);
}
void AdMobX::setAdUnitIdInterstitial(const char* id)
{
    s_sPlatform.setAdUnitIdInterstitial(id);
}
void AdMobX::update(float seconds)
{
    s_sPlatform.update(seconds);
}
void AdMobX::showBannerTop()
{
    s_sPlatform.showBannerTop();
}
void AdMobX::showBannerBottom()
{
    s_sPlatform.showBannerBottom();
}
void AdMobX::hideBanner()
{
    s_sPlatform.hideBanner();
}
void AdMobX::showBoxPause()
{
    s_sPlatform.showBoxPause();
}
void AdMobX::hideBoxPause()
{
    s_sPlatform.hideBoxPause();
}
void AdMobX::showBoxExit()
{
    s_sPlatform.showBoxExit();
}
void AdMobX::hideBoxExit()
{
    s_sPlatform.hideBoxExit();
}
void AdMobX::cacheInterstitial()
{
    s_sPlatform.cacheInterstitial();
}
void AdMobX::showInterstitial()
{
    s_sPlatform.showInterstitial();
}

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
