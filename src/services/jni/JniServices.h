// The phone's service tables: each bridge's platform functions over JNI, installed when the Java
// host loads the library (JNI_OnLoad) or by a program that drives the library without a VM.
#pragma once

// All five tables.
void InstallJniServices();

void InstallAdMobXJni();
void InstallAnalyticsXJni();
void InstallGameCenterXJni();
void InstallParseXJni();
void InstallViralXJni();
