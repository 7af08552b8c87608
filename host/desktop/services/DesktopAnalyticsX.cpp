// Analytics on a desktop: local JSON lines, never sent (DesktopAnalyticsLog.h).
#include "DesktopAnalyticsLog.h"
#include "services/AnalyticsXPlatform.h"

void Analytics_reportEventJNI(const char* category, const char* action, const char* label, const char* value)
{
    CDesktopAnalyticsLog::Append(category, action, label, value);
}

void Analytics_destroyJNI() {}
