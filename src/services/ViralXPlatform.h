// The social bridge's platform functions: the only code of ViralX that knows the host.
// The host installs its table at start (InstallViralXPlatform): the phone's over JNI
// (services/jni/), the desktop's in host/desktop/services/. Until then every entry does nothing
// and no other app is installed. Main thread only.
//
// The host reports a rating or a like through the viralxOn* handlers (passed to the bridge's
// listener when one is set) and asks for the share pictures and the configured addresses through
// the queries.
#pragma once

#include <string>

struct SViralXPlatform {
    void (*facebookSetAppId)(const char* appId) = [](const char*) {};
    void (*facebookActivateApp)() = [] {};
    void (*shareScore)(const char* text) = [](const char*) {};
    void (*shareTitle)(const char* text) = [](const char*) {};
    void (*goToRate)() = [] {};
    void (*goToLike)() = [] {};
    void (*goToPrivacyPolicy)() = [] {};
    void (*offerToRate)() = [] {};
    void (*offerToLike)() = [] {};
    bool (*isAppInstalled)(const char* packageId) = [](const char*) { return false; };
    void (*openInAppSheet)(const char* appId) = [](const char*) {};
    void (*openApp)(const char* packageId) = [](const char*) {};
    void (*destroy)() = [] {};
};

// Replaces the whole table (a default-made one puts the do-nothing entries back).
void InstallViralXPlatform(const SViralXPlatform& sPlatform);

void viralxOnRated();
void viralxOnLiked();
// A host that has no page configured for a button says so through this: the game tells the
// player briefly, over the current screen, instead of opening a wrong page.
void viralxShowPageUnavailable();
// The notice that says so lives in the UI: the host registers it at start-up (the one above the
// bridge that knows both); until then the call shows nothing.
void InstallViralXPageUnavailableNotice(void (*pfnNotice)());

// Where the results panel and the title screen leave their pictures for sharing: the cache
// directory followed by "screen_shot/panel_score.png" or "screen_shot/panel_title.png".
std::string viralxScreenShotPanelScore();
std::string viralxScreenShotPanelTitle();
// The configured identifiers and addresses the host asks for.
std::string viralxAndroidAppId();
std::string viralxFacebookPageToLike();
std::string viralxPrivacyPolicyUrl();
