#pragma once

template <class T> class CGamePart;
class ViralXDelegate;

// Bridge to the host's social features: share, rate, like, other apps.
class ViralX {
public:
    static ViralX* sharedViralX();
    static void purgeViralX();

    void facebookSetAppId(const char* appId);
    void facebookActivateApp();
    void shareScore(const char* text);
    void shareTitle(const char* text);
    void goToRate();
    void goToLike();
    void goToPrivacyPolicy();
    void offerToRate();
    void offerToLike();
    bool isAppInstalled(const char* packageId);
    void openInAppSheet(const char* appId);
    void openApp(const char* packageId);

    // Not owned; the rated and liked handlers check it for null on each event, so it may be
    // cleared between events.
    ViralXDelegate* m_pDelegate = nullptr;

private:
    friend class CGamePart<ViralX>;
    ViralX() = default;
};
