#include "desktop/services/DesktopServices.h"

void InstallDesktopServices()
{
    InstallDesktopAdMobX();
    InstallDesktopAnalyticsX();
    InstallDesktopGameCenterX();
    InstallDesktopParseX();
    InstallDesktopViralX();
}
