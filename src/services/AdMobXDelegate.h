#pragma once

// Listener of the ad bridge; every event has an empty default body.
class AdMobXDelegate {
public:
    virtual void bannerViewDidReceiveAd() {}
    virtual void bannerViewDidFailToReceiveAdWithError(const char* /*error*/) {}
    virtual void bannerViewWillPresentScreen() {}
    virtual void bannerViewWillDismissScreen() {}
    virtual void bannerViewDidDismissScreen() {}
    virtual void bannerViewWillLeaveApplication() {}
    virtual void interstitialDidReceiveAd() {}
    virtual void interstitialDidFailToReceiveAdWithError(const char* /*error*/) {}
    virtual void interstitialWillPresentScreen() {}
    virtual void interstitialWillDismissScreen() {}
    virtual void interstitialDidDismissScreen() {}
    virtual void interstitialWillLeaveApplication() {}
};
