// The desktop score table behind the ParseX bridge: not connected yet, so requests are dropped.
#include "services/ParseXPlatform.h"

void parsexSetApplicationIdAndClientKeyJNI(const char*, const char*) {}
void parsexSaveScoreJNI(const char*, const char*, int, const char*) {}
void parsexFetchRankingJNI(const char*) {}
void parsexDestroyJNI() {}
