#pragma once

#include "app/AppData.h"
#include "engine/platform/ApplicationDelegate.h"

// The application object: runs start-up, background, foreground and termination in the order the
// game relies on, on the app's data the game object (GameContext()) holds. One per game object.
class CGameApp : public eng::ApplicationDelegate {
public:
    CGameApp();
    ~CGameApp() override;

    // The one CGameApp (null before it is built).
    static CGameApp* getInstance();

    void applicationWillLaunch() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override;

    // Host hooks that only log their name.
    void OnNativeInit();
    void OnResumeBegin();
    void OnResumeEnd();

    CAppData& m_cAppData;
};
