#include "services/ViralX.h"

#include "app/AppConfig.h"
#include "app/AppData.h"
#include "app/AppDataAccessHelper.h"
#include "engine/base/Context.h"
#include "services/PageUnavailableNotice.h"
#include "services/ViralXDelegate.h"
#include "services/ViralXPlatform.h"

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
    Viral_destroyJNI();
}

void ViralX::facebookSetAppId(const char* appId) { Viral_facebookSetAppIdJNI(appId); }
void ViralX::facebookActivateApp() { Viral_facebookActivateAppJNI(); }
void ViralX::shareScore(const char* text) { Viral_shareScoreJNI(text); }
void ViralX::shareTitle(const char* text) { Viral_shareTitleJNI(text); }
void ViralX::goToRate() { Viral_goToRateJNI(); }
void ViralX::goToLike() { Viral_goToLikeJNI(); }
void ViralX::goToPrivacyPolicy() { Viral_goToPrivacyPolicyJNI(); }
void ViralX::offerToRate() { Viral_offerToRateJNI(); }
void ViralX::offerToLike() { Viral_offerToLikeJNI(); }
bool ViralX::isAppInstalled(const char* packageId) { return Viral_isAppInstalledJNI(packageId); }
void ViralX::openInAppSheet(const char* appId) { Viral_openInAppSheetJNI(appId); }
void ViralX::openApp(const char* packageId) { Viral_openAppJNI(packageId); }

void viralxOnRated()
{
    if (ViralXDelegate* p = ViralX::sharedViralX()->m_pDelegate) p->onViralRated();
}

void viralxOnLiked()
{
    if (ViralXDelegate* p = ViralX::sharedViralX()->m_pDelegate) p->onViralLiked();
}

void viralxShowPageUnavailable()
{
    CPageUnavailableNotice::Display();
}

namespace {
std::string CachePath()
{
    return CAppDataAccessHelper::m_pcAppData ? CAppDataAccessHelper::m_pcAppData->m_strCachePath : std::string();
}

// The configuration is read through the engine, so before the engine is up there is none.
std::string Config(const char* pszKey) { return eng::hasContext() ? CAppConfig::Get(pszKey) : std::string(); }
}  // namespace

std::string viralxScreenShotPanelScore() { return CachePath() + "screen_shot/panel_score.png"; }
std::string viralxScreenShotPanelTitle() { return CachePath() + "screen_shot/panel_title.png"; }
std::string viralxAndroidAppId() { return Config(CAppConfig::KEY_ANDROID_APP_ID); }
std::string viralxFacebookPageToLike() { return Config(CAppConfig::KEY_FACEBOOK_PAGE_TO_LIKE); }
std::string viralxPrivacyPolicyUrl() { return Config(CAppConfig::KEY_PRIVACY_POLICY_URL); }
