#pragma once

#include "engine/scene/Layer.h"

// Drives the ad bridge: keeps which ad views are shown and feeds the bridge's update at most
// about 60 times a second while one is shown, and for 3 s after a banner is hidden.
class CAdsLayer : public eng::Layer {
public:
    static CAdsLayer* create();

    // Each returns true only if it changed the state.
    bool BannerStartDisplayAds(bool bBottom);
    bool BannerStopDisplayAds();
    bool BoxPauseStartDisplayAds();
    bool BoxPauseStopDisplayAds();
    bool BoxExitStartDisplayAds();
    bool BoxExitStopDisplayAds();

    void update(float dt) override;

    bool IsBannerShown() const { return m_bBannerShown; }
    bool IsBoxPauseShown() const { return m_bBoxPauseShown; }
    bool IsBoxExitShown() const { return m_bBoxExitShown; }
    float GetBannerHideCountdown() const { return m_fBannerHideCountdown; }

private:
    CAdsLayer() = default;
    ~CAdsLayer() override;
    bool init() override;

    float m_fAccumulatedTime = 0.0f;
    bool m_bBannerShown = false;
    float m_fBannerHideCountdown = 0.0f;
    bool m_bBoxPauseShown = false;
    bool m_bBoxExitShown = false;
};
