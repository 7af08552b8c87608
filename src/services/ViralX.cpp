#include "services/ViralX.h"

ViralX* ViralX::s_pInstance = nullptr;

ViralX* ViralX::sharedViralX()
{
    if (!s_pInstance) s_pInstance = new ViralX();
    return s_pInstance;
}

void ViralX::purgeViralX()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

void ViralX::facebookSetAppId(const char*) {}
void ViralX::facebookActivateApp() {}
void ViralX::shareScore(const char*) {}
void ViralX::shareTitle(const char*) {}
void ViralX::goToRate() {}
void ViralX::goToLike() {}
void ViralX::goToPrivacyPolicy() {}
void ViralX::offerToRate() {}
void ViralX::offerToLike() {}
bool ViralX::isAppInstalled(const char*) { return false; }
void ViralX::openInAppSheet(const char*) {}
void ViralX::openApp(const char*) {}
