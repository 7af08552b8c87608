#include "services/ViralX.h"

#include "base/AppConfig.h"
#include "app/AppData.h"
#include "app/AppDataAccessHelper.h"
#include "engine/base/Context.h"
#include "services/ViralXDelegate.h"
#include "services/ViralXPlatform.h"
#include "base/GameContext.h"

namespace {
SViralXPlatform s_sPlatform;
void (*s_pfnPageUnavailableNotice)() = [] {};
}  // namespace

void InstallViralXPlatform(const SViralXPlatform& sPlatform)
{
    s_sPlatform = sPlatform;
}

void InstallViralXPageUnavailableNotice(void (*pfnNotice)())
{
    s_pfnPageUnavailableNotice = pfnNotice ? pfnNotice : +[] {};
}

ViralX* ViralX::sharedViralX()
{
    return GameContext().m_cViralX.GetOrMake();
}

void ViralX::purgeViralX()
{
    GameContext().m_cViralX.Reset();
    s_sPlatform.destroy();
}

void ViralX::facebookSetAppId(const char* appId)
{
    s_sPlatform.facebookSetAppId(appId);
}
void ViralX::facebookActivateApp()
{
    s_sPlatform.facebookActivateApp();
}
void ViralX::shareScore(const char* text)
{
    s_sPlatform.shareScore(text);
}
void ViralX::shareTitle(const char* text)
{
    s_sPlatform.shareTitle(text);
}
void ViralX::goToRate()
{
    s_sPlatform.goToRate();
}
void ViralX::goToLike()
{
    s_sPlatform.goToLike();
}
void ViralX::goToPrivacyPolicy()
{
    s_sPlatform.goToPrivacyPolicy();
}
void ViralX::offerToRate()
{
    s_sPlatform.offerToRate();
}
void ViralX::offerToLike()
{
    s_sPlatform.offerToLike();
}
bool ViralX::isAppInstalled(const char* packageId)
{
    return s_sPlatform.isAppInstalled(packageId);
}
void ViralX::openInAppSheet(const char* appId)
{
    s_sPlatform.openInAppSheet(appId);
}
void ViralX::openApp(const char* packageId)
{
    s_sPlatform.openApp(packageId);
}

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
    s_pfnPageUnavailableNotice();
}

namespace {
std::string CachePath()
{
    // Before the application data exists the prefix is empty, so the score picture's path becomes
    // the relative "screen_shot/panel_score.png".
    return CAppDataAccessHelper::m_pcAppData ? CAppDataAccessHelper::m_pcAppData->m_strCachePath : std::string();
}

// The configuration is read through the engine, so before the engine is up there is none.
std::string Config(const char* pszKey) { return eng::hasContext() ? CAppConfig::Get(pszKey) : std::string(); }
}  // namespace

// The strings are joined without a separator, so m_strCachePath has to end in '/': "/data/cache/"
// gives "/data/cache/screen_shot/panel_score.png".
std::string viralxScreenShotPanelScore() { return CachePath() + "screen_shot/panel_score.png"; }
std::string viralxScreenShotPanelTitle() { return CachePath() + "screen_shot/panel_title.png"; }
std::string viralxAndroidAppId() { return Config(CAppConfig::KEY_ANDROID_APP_ID); }
std::string viralxFacebookPageToLike() { return Config(CAppConfig::KEY_FACEBOOK_PAGE_TO_LIKE); }
std::string viralxPrivacyPolicyUrl() { return Config(CAppConfig::KEY_PRIVACY_POLICY_URL); }
