#pragma once

class CGameApp;
class CAppData;
class CUserData;
class CCommonUserData;
class CScoreTableClient;
class CTrackUserData;
class CKeyData;
class CAdsDelegate;

// The parts of the running game object the registry names (GameContext()); null without one, and
// the app's data null until the application object has made it.
CGameApp* FindGameApp();
CAppData* FindAppData();
CUserData* FindUserData();
CCommonUserData* FindCommonUserData();
CScoreTableClient* FindScoreTableClient();
CTrackUserData* FindTrackUserData();
CKeyData* FindKeyData();
CAdsDelegate* FindAdsDelegate();

// One name of the registry: reads as the pointer it names.
template <class T, T* (*FIND)()> class CAppDataPointer {
public:
    T* operator->() const { return FIND(); }
    T& operator*() const { return *FIND(); }
    operator T*() const { return FIND(); }
};

// Registry of the app's singletons: names for the parts of the one game object (GameContext()),
// kept so every reader keeps its spelling.
class CAppDataAccessHelper {
public:
    static constexpr CAppDataPointer<CGameApp, &FindGameApp> m_pcGameApp{};
    static constexpr CAppDataPointer<CAppData, &FindAppData> m_pcAppData{};
    static constexpr CAppDataPointer<CUserData, &FindUserData> m_pcUserData{};
    static constexpr CAppDataPointer<CCommonUserData, &FindCommonUserData> m_pcCommonUserData{};
    static constexpr CAppDataPointer<CScoreTableClient, &FindScoreTableClient> m_pcScoreTableClient{};
    static constexpr CAppDataPointer<CTrackUserData, &FindTrackUserData> m_pcTrackUserData{};
    static constexpr CAppDataPointer<CKeyData, &FindKeyData> m_pcKeyData{};
    static constexpr CAppDataPointer<CAdsDelegate, &FindAdsDelegate> m_pcAdsDelegate{};
};
