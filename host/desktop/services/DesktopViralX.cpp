// The social features on a desktop: sharing into the pictures folder and the clipboard
// (DesktopShare.h), rating, liking, the privacy policy and store pages in the browser, other
// games found and started by their desktop entries (DesktopApps.h). The like and rate offers
// open the same pages; the game has no way to learn that the player rated or liked.
#include <string>

#include "DesktopApps.h"
#include "DesktopLauncher.h"
#include "DesktopShare.h"
#include "app/AppConfig.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "services/ViralXPlatform.h"
#include "desktop/services/DesktopServices.h"

namespace {
std::string Text(const char* psz) { return psz ? psz : ""; }

void OpenStorePage(const std::string& strPackageId)
{
    CDesktopLauncher::OpenUrl(CAppConfig::Get(CAppConfig::KEY_STORE_PAGE_URL) + eng::percentEncode(strPackageId));
}

void Viral_facebookSetAppIdJNI(const char*) {}
void Viral_facebookActivateAppJNI() {}

void Viral_shareScoreJNI(const char* text) { CDesktopShare::Share(viralxScreenShotPanelScore(), Text(text), "score"); }
void Viral_shareTitleJNI(const char* text) { CDesktopShare::Share(viralxScreenShotPanelTitle(), Text(text), "title"); }

void Viral_goToRateJNI() { OpenStorePage(viralxAndroidAppId()); }

void Viral_goToLikeJNI()
{
    CDesktopLauncher::OpenUrl(CAppConfig::Get(CAppConfig::KEY_LIKE_PAGE_URL) + eng::percentEncode(viralxFacebookPageToLike()));
}

void Viral_goToPrivacyPolicyJNI() { CDesktopLauncher::OpenUrl(viralxPrivacyPolicyUrl()); }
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
}
