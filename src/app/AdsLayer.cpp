/*
 * Keeps one flag per ad view and calls the ad bridge only when a start or stop changes that flag.
 * The update step reads the same flags to decide whether the bridge needs time, and a banner stop
 * also starts a countdown that keeps it fed for a while afterwards.
 */
#include "app/AdsLayer.h"

#include "services/AdMobX.h"

namespace {
const float AD_UPDATE_INTERVAL = 0.016667f;
const float BANNER_HIDE_COUNTDOWN = 3.0f;
}  // namespace

CAdsLayer* CAdsLayer::create()
{
    auto* pLayer = new CAdsLayer();
    // A layer whose init fails is released here, so callers get either a ready layer or nullptr.
    if (!pLayer->init()) {
        pLayer->release();
        return nullptr;
    }
    pLayer->autorelease();
    return pLayer;
}

// Hides a banner that is still up; without one the call returns at its flag check.
CAdsLayer::~CAdsLayer() { BannerStopDisplayAds(); }

bool CAdsLayer::init()
{
    if (!eng::Layer::init()) return false;
    scheduleUpdate();
    return true;
}

bool CAdsLayer::BannerStartDisplayAds(bool bBottom)
{
    // A shown banner also blocks a start at the other edge; to move it, stop it first.
    if (m_bBannerShown) return false;
    m_bBannerShown = true;
    if (bBottom) AdMobX::sharedAdMobX()->showBannerBottom();
    else AdMobX::sharedAdMobX()->showBannerTop();
    return true;
}

bool CAdsLayer::BannerStopDisplayAds()
{
    if (!m_bBannerShown) return false;
    AdMobX::sharedAdMobX()->hideBanner();
    m_bBannerShown = false;
    // Each stop that hides a banner sets the full three seconds again, whatever was left.
    m_fBannerHideCountdown = BANNER_HIDE_COUNTDOWN;
    return true;
}

bool CAdsLayer::BoxPauseStartDisplayAds()
{
    if (m_bBoxPauseShown) return false;
    m_bBoxPauseShown = true;
    AdMobX::sharedAdMobX()->showBoxPause();
    return true;
}

bool CAdsLayer::BoxPauseStopDisplayAds()
{
    if (!m_bBoxPauseShown) return false;
    AdMobX::sharedAdMobX()->hideBoxPause();
    m_bBoxPauseShown = false;
    return true;
}

bool CAdsLayer::BoxExitStartDisplayAds()
{
    if (m_bBoxExitShown) return false;
    m_bBoxExitShown = true;
    AdMobX::sharedAdMobX()->showBoxExit();
    return true;
}

bool CAdsLayer::BoxExitStopDisplayAds()
{
    if (!m_bBoxExitShown) return false;
    AdMobX::sharedAdMobX()->hideBoxExit();
    m_bBoxExitShown = false;
    return true;
}

void CAdsLayer::update(float dt)
{
    if (m_bBannerShown || m_bBoxPauseShown || m_bBoxExitShown) {
        m_fAccumulatedTime += dt;
        if (m_fAccumulatedTime > AD_UPDATE_INTERVAL) {
            // The whole sum is passed on, so skipped frames lose no time: with dt 0.010 the first
            // frame only accumulates and the second passes 0.020.
            AdMobX::sharedAdMobX()->update(m_fAccumulatedTime);
            m_fAccumulatedTime = 0.0f;
        }
    }
    // Starting a banner freezes the countdown. The last step may take it slightly below zero,
    // which counts as finished.
    if (!m_bBannerShown && m_fBannerHideCountdown > 0.0f) {
        m_fBannerHideCountdown -= dt;
        AdMobX::sharedAdMobX()->update(dt);
    }
}
