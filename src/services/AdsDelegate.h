#pragma once

#include "services/AdMobXDelegate.h"

// The game's ad listener: turns ad events into analytics events.
class CAdsDelegate : public AdMobXDelegate {
public:
    void bannerViewDidReceiveAd() override;
    void bannerViewDidFailToReceiveAdWithError(const char* error) override;
    void bannerViewWillLeaveApplication() override;
    void interstitialDidReceiveAd() override;
    void interstitialDidFailToReceiveAdWithError(const char* error) override;
    void interstitialWillLeaveApplication() override;
};
