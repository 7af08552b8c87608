// The social features on a desktop: sharing into the pictures folder and the clipboard
// (DesktopShare.h), rating, liking, the privacy policy and store pages in the browser, other
// games found and started by their desktop entries (DesktopApps.h). The like and rate offers
// open the same pages; the game has no way to learn that the player rated or liked. Every page
// comes from the configuration; a button whose page is not configured opens nothing.
#include <string>

#include "DesktopApps.h"
#include "DesktopLauncher.h"
#include "DesktopShare.h"
#include "base/AppConfig.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "services/ViralXPlatform.h"
#include "ui/PageUnavailableNotice.h"
#include "desktop/services/DesktopServices.h"

namespace {
std::string Text(const char* psz) { return psz ? psz : ""; }

// Opens the configured page of one button (strUrl, or strBase followed by strId when strId is
// given); a button whose page is not configured opens nothing and the game says so.
void OpenConfiguredPage(const char* pszButton, const std::string& strUrl)
{
    if (strUrl.empty()) {
        eng::log("%s: no page is configured", pszButton);
        viralxShowPageUnavailable();
        return;
    }
    CDesktopLauncher::OpenUrl(strUrl);
}

std::string PageOf(const char* pszBaseKey, const std::string& strId)
{
    const std::string strBase = CAppConfig::Get(pszBaseKey);
    return strBase.empty() || strId.empty() ? std::string() : strBase + eng::percentEncode(strId);
}

void OpenStorePage(const std::string& strPackageId)
{
    OpenConfiguredPage("Store page", PageOf(CAppConfig::KEY_STORE_PAGE_URL, strPackageId));
}

void Viral_facebookSetAppIdJNI(const char*) {}
void Viral_facebookActivateAppJNI() {}

void Viral_shareScoreJNI(const char* text) { CDesktopShare::Share(viralxScreenShotPanelScore(), Text(text), "score"); }
void Viral_shareTitleJNI(const char* text) { CDesktopShare::Share(viralxScreenShotPanelTitle(), Text(text), "title"); }

void Viral_goToRateJNI() { OpenStorePage(viralxAndroidAppId()); }

void Viral_goToLikeJNI()
{
    OpenConfiguredPage("Like", PageOf(CAppConfig::KEY_LIKE_PAGE_URL, viralxFacebookPageToLike()));
}

void Viral_goToPrivacyPolicyJNI()
{
    OpenConfiguredPage("Privacy policy", viralxPrivacyPolicyUrl());
}
void Viral_offerToRateJNI() { Viral_goToRateJNI(); }
void Viral_offerToLikeJNI() { Viral_goToLikeJNI(); }

bool Viral_isAppInstalledJNI(const char* packageId) { return !CDesktopApps::FindDesktopEntry(Text(packageId)).empty(); }

void Viral_openInAppSheetJNI(const char* appId) { OpenStorePage(Text(appId)); }

void Viral_openAppJNI(const char* packageId)
{
    const std::string strEntry = CDesktopApps::FindDesktopEntry(Text(packageId));
    if (strEntry.empty()) {
        eng::log("Open app: %s is not installed", Text(packageId).c_str());
        return;
    }
    CDesktopLauncher::LaunchDesktopEntry(strEntry);
}

void Viral_destroyJNI() {}
}  // namespace

void InstallDesktopViralX()
{
    InstallViralXPlatform({
        .facebookSetAppId = Viral_facebookSetAppIdJNI,
        .facebookActivateApp = Viral_facebookActivateAppJNI,
        .shareScore = Viral_shareScoreJNI,
        .shareTitle = Viral_shareTitleJNI,
        .goToRate = Viral_goToRateJNI,
        .goToLike = Viral_goToLikeJNI,
        .goToPrivacyPolicy = Viral_goToPrivacyPolicyJNI,
        .offerToRate = Viral_offerToRateJNI,
        .offerToLike = Viral_offerToLikeJNI,
        .isAppInstalled = Viral_isAppInstalledJNI,
        .openInAppSheet = Viral_openInAppSheetJNI,
        .openApp = Viral_openAppJNI,
        .destroy = Viral_destroyJNI,
    });
    InstallViralXPageUnavailableNotice(&CPageUnavailableNotice::Display);
}
