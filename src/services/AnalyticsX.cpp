/*
 * Passes events unchanged to the host's analytics through one instance created on first use; a
 * purge deletes it, then shuts down the platform side.
 */
#include "services/AnalyticsX.h"

#include "services/AnalyticsXPlatform.h"

AnalyticsX* AnalyticsX::s_pInstance = nullptr;

AnalyticsX* AnalyticsX::sharedAnalyticsX()
{
    if (!s_pInstance) s_pInstance = new AnalyticsX();
    return s_pInstance;
}

void AnalyticsX::purgeAnalyticsX()
{
    delete s_pInstance;
    s_pInstance = nullptr;
    Analytics_destroyJNI();
}

void AnalyticsX::reportEvent(const char* category, const char* action, const char* label, const char* value)
{
    Analytics_reportEventJNI(category, action, label, value);
}
