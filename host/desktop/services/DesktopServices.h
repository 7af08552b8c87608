// The desktop's service tables: what each bridge's platform functions do on a computer (no ads,
// analytics as local lines, no game services, the score table, sharing and pages in the browser).
// The program installs them at start; a test installs the ones it drives.
#pragma once

// All five tables.
void InstallDesktopServices();

void InstallDesktopAdMobX();
void InstallDesktopAnalyticsX();
void InstallDesktopGameCenterX();
void InstallDesktopParseX();
void InstallDesktopViralX();
