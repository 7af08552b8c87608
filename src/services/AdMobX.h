#pragma once

class AdMobXDelegate;
template <class T> class CGamePart;

// Bridge to the host's ad service.
class AdMobX {
public:
    static AdMobX* sharedAdMobX();
    static void purgeAdMobX();

    void setAdUnitIdBanner(const char* id);
    void setAdUnitIdBoxPause(const char* id);
    void setAdUnitIdBoxExit(const char* id);
    void setAdUnitIdInterstitial(const char* id);
    // Drives the host's ad views with the time gathered since the last call.
    void update(float seconds);
    void showBannerTop();
    void showBannerBottom();
    void hideBanner();
    void showBoxPause();
    void hideBoxPause();
    void showBoxExit();
    void hideBoxExit();
    void cacheInterstitial();
    void showInterstitial();

    AdMobXDelegate* m_pDelegate = nullptr;

private:
    friend class CGamePart<AdMobX>;
    AdMobX() = default;
};
