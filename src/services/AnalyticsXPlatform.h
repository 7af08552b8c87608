// The analytics bridge's platform functions: the only code of AnalyticsX that knows the host.
// The host installs its table at start (InstallAnalyticsXPlatform): the phone's over JNI
// (services/jni/), the desktop's in host/desktop/services/. Until then every entry does nothing.
// Main thread only.
#pragma once

struct SAnalyticsXPlatform {
    void (*reportEvent)(const char* category, const char* action, const char* label,
                        const char* value) = [](const char*, const char*, const char*, const char*) {};
    void (*destroy)() = [] {};
};

// Replaces the whole table (a default-made one puts the do-nothing entries back).
void InstallAnalyticsXPlatform(const SAnalyticsXPlatform& sPlatform);
