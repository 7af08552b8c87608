#include "services/AnalyticsX.h"

#include "services/AnalyticsXPlatform.h"
#include "base/GameContext.h"

namespace {
SAnalyticsXPlatform s_sPlatform;
}  // namespace

void InstallAnalyticsXPlatform(const SAnalyticsXPlatform& sPlatform)
{
    s_sPlatform = sPlatform;
}

AnalyticsX* AnalyticsX::sharedAnalyticsX()
{
    return GameContext().m_cAnalyticsX.GetOrMake();
}

void AnalyticsX::purgeAnalyticsX()
{
    GameContext().m_cAnalyticsX.Reset();
    s_sPlatform.destroy();
}

void AnalyticsX::reportEvent(const char* category, const char* action, const char* label, const char* value)
{
    s_sPlatform.reportEvent(category, action, label, value);
}
