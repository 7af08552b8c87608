#pragma once

#include <string>

#include "app/KeyData.h"
#include "app/UserData.h"

// The app's data: user data, texture key and the writable and cache directories.
class CAppData {
public:
    // Installs the readers of the game object's app's data for the layers below the app.
    CAppData();

    // Prepares the writable directories and the engine's search paths, then the user data.
    void Establish();
    void PrepareToShutdown();

    CUserData m_cUserData;
    CKeyData m_cKeyData;
    std::string m_strWritablePath;
    std::string m_strCachePath;  // "cache/" beside the writable directory, with a trailing '/'
};
