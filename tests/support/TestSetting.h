// A setting of a test run: the environment's value when CTest (or whoever runs the test) gives
// one, else what the build knows, so every test program also runs by hand from the build folder.
#pragma once

#include <cstdlib>
#include <string>

inline std::string TestSetting(const char* pszName, const std::string& strBuilt)
{
    const char* pszValue = std::getenv(pszName);
    return pszValue && *pszValue ? pszValue : strBuilt;
}

// The Python the build found.
inline std::string TestPython()
{
    return TestSetting("WP_PYTHON3", WP_PYTHON3_EXE);
}
