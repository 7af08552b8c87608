#include "services/ParseX.h"

ParseX* ParseX::s_pInstance = nullptr;

ParseX* ParseX::sharedParseX()
{
    if (!s_pInstance) s_pInstance = new ParseX();
    return s_pInstance;
}

void ParseX::purgeParseX()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

void ParseX::establish() {}
void ParseX::setApplicationIdAndClientKey(const char*, const char*) {}
void ParseX::saveScore(const char*, const char*, int, const char*) {}
void ParseX::fetchRanking(const char*) {}
