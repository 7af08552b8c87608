#include "services/AnalyticsX.h"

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
}

void AnalyticsX::reportEvent(const char*, const char*, const char*, const char*) {}
