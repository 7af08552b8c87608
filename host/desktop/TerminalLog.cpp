#include "TerminalLog.h"

#include <cstdio>

#include "engine/base/Log.h"

bool IsRoutineLogLine(const std::string& strLine)
{
    for (const char* pszRoutine : {"Create directory: ", "Ads: "})
        if (strLine.rfind(pszRoutine, 0) == 0)
            return true;
    return false;
}

void InstallTerminalLog()
{
    eng::setLogSink([](const std::string& strLine) {
        if (!IsRoutineLogLine(strLine))
            std::fprintf(stderr, "%s\n", strLine.c_str());
    });
}
