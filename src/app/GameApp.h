#pragma once

#include "app/AppData.h"
#include "engine/platform/ApplicationDelegate.h"

// The application object: owns the app's data and runs start-up, background, foreground and
// termination in the order the game relies on. One per process.
class CGameApp : public eng::ApplicationDelegate {
public:
    CGameApp();
    ~CGameApp() override;

    // The one CGameApp (null before it is built).
    static CGameApp* getInstance() { return s_pcInstance; }

    void applicationWillLaunch() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override;

    // Host hooks that only log their name.
    void OnNativeInit();
    void OnResumeBegin();
    void OnResumeEnd();

    CAppData m_cAppData;

private:
    static CGameApp* s_pcInstance;
};
