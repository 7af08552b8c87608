#include "services/AdMobX.h"

AdMobX* AdMobX::s_pInstance = nullptr;

AdMobX* AdMobX::sharedAdMobX()
{
    if (!s_pInstance) s_pInstance = new AdMobX();
    return s_pInstance;
}

void AdMobX::purgeAdMobX()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

void AdMobX::setAdUnitIdBanner(const char*) {}
void AdMobX::setAdUnitIdBoxPause(const char*) {}
void AdMobX::setAdUnitIdBoxExit(const char*) {}
void AdMobX::setAdUnitIdInterstitial(const char*) {}
void AdMobX::update(float) {}
void AdMobX::showBannerTop() {}
void AdMobX::showBannerBottom() {}
void AdMobX::hideBanner() {}
void AdMobX::showBoxPause() {}
void AdMobX::hideBoxPause() {}
void AdMobX::showBoxExit() {}
void AdMobX::hideBoxExit() {}
void AdMobX::cacheInterstitial() {}
void AdMobX::showInterstitial() {}
