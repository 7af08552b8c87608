#include "services/jni/JniServices.h"

void InstallJniServices()
{
    InstallAdMobXJni();
    InstallAnalyticsXJni();
    InstallGameCenterXJni();
    InstallParseXJni();
    InstallViralXJni();
}
