#pragma once

class CGameApp;
class CAppData;
class CUserData;
class CCommonUserData;
class CTrackUserData;
class CKeyData;
class CAdsDelegate;

// Registry of the app's singletons: plain pointers into the one CGameApp, set once at start-up.
class CAppDataAccessHelper {
public:
    // Fills every pointer from the running CGameApp (CGameApp::getInstance()).
    static void Establish();

    static CGameApp* m_pcGameApp;
    static CAppData* m_pcAppData;
    static CUserData* m_pcUserData;
    static CCommonUserData* m_pcCommonUserData;
    static CTrackUserData* m_pcTrackUserData;
    static CKeyData* m_pcKeyData;
    static CAdsDelegate* m_pcAdsDelegate;
};
