// The game object: everything game-wide, reached through GameContext(). It holds what used to be
// singletons and registry pointers: the app's data (save data, puzzle model, ad listener, texture
// key and folders), the transition helper, the font, spot and character catalogues and the five
// service bridges, and it knows the running application object. A host makes one after the
// engine's context and destroys it before (tests get a fresh one per test). The object only names
// its parts, so every folder of the game reaches them without including the folders above it;
// each part is made by its own accessor (CSpotData::getInstance(), AdMobX::sharedAdMobX(), ...)
// and destroyed by its purge or, at the latest, with the object, in the reverse of the stack.
// Main thread only.
#pragma once

#include <string>

#include "base/GamePart.h"

class AdMobX;
class AnalyticsX;
class CAppData;
class CCharacterData;
class CCommonUserData;
class CCustomUI;
class CGameApp;
class CSpotData;
class CTransitionHelper;
class GameCenterX;
class ParseX;
class ViralX;

class CGameContext {
public:
    CGameContext();
    ~CGameContext();
    CGameContext(const CGameContext&) = delete;
    CGameContext& operator=(const CGameContext&) = delete;

    // In stack order; the object tears them down in reverse.
    CGamePart<CAppData> m_cAppData;
    CGamePart<AdMobX> m_cAdMobX;
    CGamePart<AnalyticsX> m_cAnalyticsX;
    CGamePart<GameCenterX> m_cGameCenterX;
    CGamePart<ParseX> m_cParseX;
    CGamePart<ViralX> m_cViralX;
    CGamePart<CCustomUI> m_cCustomUI;
    CGamePart<CSpotData> m_cSpotData;
    CGamePart<CCharacterData> m_cCharacterData;
    CGamePart<CTransitionHelper> m_cTransitionHelper;

    // The application object while one exists (it registers itself; not owned).
    CGameApp* m_pcGameApp = nullptr;

    // How the service bridges, which sit below the app, read the app's data: its cache folder and
    // its save data. The app's data installs both when it is made; until then "" and null.
    struct SAppDataReaders {
        std::string (*cachePath)() = [] { return std::string(); };
        CCommonUserData* (*commonUserData)() = []() -> CCommonUserData* { return nullptr; };
    };
    SAppDataReaders m_sAppDataReaders;

private:
    friend CGameContext& GameContext();
    friend bool HasGameContext();
    static CGameContext* s_pcCurrent;
};

// The game object between its construction and destruction; calling it outside them is a fault.
CGameContext& GameContext();
// Whether a game object exists (code the host may call before start-up checks this first).
bool HasGameContext();

// The app's cache folder, with a trailing '/' ("" without a game object or its app's data), and
// its save data (null then).
std::string AppCachePath();
CCommonUserData* AppCommonUserData();
