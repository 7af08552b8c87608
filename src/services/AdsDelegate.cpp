/*
 * Reports ad events to analytics under one category, with the event name as the action and any
 * error text as the label. Events it does not override, such as a banner about to open a screen,
 * keep the empty default and go unreported.
 */
#include "services/AdsDelegate.h"

#include "services/AnalyticsX.h"

namespace {
void Report(const char* action, const char* label)
{
    // A null error becomes an empty label, so the bridge gets four real strings.
    AnalyticsX::sharedAnalyticsX()->reportEvent("ads_delegate", action, label ? label : "", "");
}
}  // namespace

void CAdsDelegate::bannerViewDidReceiveAd() { Report("AdMobBannerViewDidReceiveAd", ""); }

void CAdsDelegate::bannerViewDidFailToReceiveAdWithError(const char* error)
{
    Report("AdMobBannerViewDidFailToReceiveAdWithError", error);
}

void CAdsDelegate::bannerViewWillLeaveApplication() { Report("AdMobBannerViewWillLeaveApplication", ""); }

void CAdsDelegate::interstitialDidReceiveAd() { Report("AdMobInterstitialDidReceiveAd", ""); }

void CAdsDelegate::interstitialDidFailToReceiveAdWithError(const char* error)
{
    Report("AdMobInterstitialDidFailToReceiveAdWithError", error);
}

void CAdsDelegate::interstitialWillLeaveApplication() { Report("AdMobInterstitialViewWillLeaveApplication", ""); }
