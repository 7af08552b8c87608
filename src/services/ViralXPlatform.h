// The social bridge's platform functions: the only code of ViralX that knows the host.
// The phone build implements them over JNI (services/jni/), the desktop build in
// host/desktop/services/. Main thread only.
//
// The host reports a rating or a like through the viralxOn* handlers (passed to the bridge's
// listener when one is set) and asks for the share pictures and the configured addresses through
// the queries.
#pragma once

#include <string>

void Viral_facebookSetAppIdJNI(const char* appId);
void Viral_facebookActivateAppJNI();
void Viral_shareScoreJNI(const char* text);
void Viral_shareTitleJNI(const char* text);
void Viral_goToRateJNI();
void Viral_goToLikeJNI();
void Viral_goToPrivacyPolicyJNI();
void Viral_offerToRateJNI();
void Viral_offerToLikeJNI();
bool Viral_isAppInstalledJNI(const char* packageId);
void Viral_openInAppSheetJNI(const char* appId);
void Viral_openAppJNI(const char* packageId);
void Viral_destroyJNI();

void viralxOnRated();
void viralxOnLiked();
// A host that has no page configured for a button says so through this: the game tells the
// player briefly, over the current screen, instead of opening a wrong page.
void viralxShowPageUnavailable();

// Where the results panel and the title screen leave their pictures for sharing: the cache
// directory followed by "screen_shot/panel_score.png" or "screen_shot/panel_title.png".
std::string viralxScreenShotPanelScore();
std::string viralxScreenShotPanelTitle();
// The configured identifiers and addresses the host asks for.
std::string viralxAndroidAppId();
std::string viralxFacebookPageToLike();
std::string viralxPrivacyPolicyUrl();
