// Analytics on a desktop: local JSON lines, never sent (DesktopAnalyticsLog.h).
#include "DesktopAnalyticsLog.h"
#include "services/AnalyticsXPlatform.h"
#include "desktop/services/DesktopServices.h"

namespace {
void Analytics_reportEventJNI(const char* category, const char* action, const char* label, const char* value)
{
    CDesktopAnalyticsLog::Append(category, action, label, value);
}

void Analytics_destroyJNI() {}
}  // namespace

void InstallDesktopAnalyticsX()
{
    InstallAnalyticsXPlatform({
        .reportEvent = Analytics_reportEventJNI,
        .destroy = Analytics_destroyJNI,
    });
}
