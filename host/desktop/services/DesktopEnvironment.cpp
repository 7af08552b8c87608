/*
 * Looks variables up afresh on each call and returns copies, so no caller keeps getenv's pointer.
 */
#include "DesktopEnvironment.h"

#include <cstdlib>

std::string EnvironmentOr(const char* pszName, const std::string& strDefault)
{
    const char* pszValue = std::getenv(pszName);
    return pszValue && *pszValue ? std::string(pszValue) : strDefault;
}

std::string HomeFolder() { return EnvironmentOr("HOME", "."); }
