/*
 * Creates directories and shortens paths by working directly on character buffers. The recursive
 * form tries the whole path first and climbs to a parent only when that fails, so existing parents
 * cost nothing.
 */
#include "app/DirectoryUtil.h"

#include <climits>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace {
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// PATH_MAX includes the terminator, so the longest accepted path has PATH_MAX - 1 characters.
bool IsTooLong(const char* pszPath) { return std::strlen(pszPath) >= PATH_MAX; }

bool RefuseTooLong(const char* pszPath)
{
    eng::log("Create directory: %s", pszPath);
    return false;
}
}  // namespace

bool MakeDirectory(const char* pszPath)
{
    if (IsTooLong(pszPath)) return RefuseTooLong(pszPath);
    if (access(pszPath, F_OK) == 0) return true;
    const bool bCreated = mkdir(pszPath, 0770) == 0;
    eng::log("Create directory: %s", pszPath);
    return bCreated;
}

bool MakeDirectoryRecursive(char* pszPath)
{
    if (IsTooLong(pszPath)) return RefuseTooLong(pszPath);
    if (MakeDirectory(pszPath)) return true;
    // Only the last separator is used; the recursion handles the rest. For "/a/b/" it first makes
    // "/a/b", after which the full path already exists. Each level is shorter, and an empty prefix
    // fails, which ends the climb.
    for (size_t k = std::strlen(pszPath); k-- > 0;) {
        if (!IsSeparator(pszPath[k])) continue;
        const char cSeparator = pszPath[k];
        pszPath[k] = '\0';
        const bool bPrefixMade = MakeDirectoryRecursive(pszPath);
        // Restored before the next line, which needs the full path again.
        pszPath[k] = cSeparator;
        return bPrefixMade && MakeDirectory(pszPath);
    }
    return false;
}

void MakeDirectoryFromFilePath(const char* pszFilePath)
{
    if (IsTooLong(pszFilePath)) {
        RefuseTooLong(pszFilePath);
        return;
    }
    std::string strPath(pszFilePath);
    // Stops before index 0, so "/file" creates nothing.
    for (size_t k = strPath.size(); k-- > 1;) {
        if (!IsSeparator(strPath[k])) continue;
        strPath.resize(k);
        MakeDirectoryRecursive(strPath.data());
        return;
    }
}

void UpOneDirectory(char* pszPath)
{
    const size_t nLength = std::strlen(pszPath);
    if (nLength < 3) return;
    // Starting at length - 2 skips a trailing separator. Index 0 is not examined, so "/data/"
    // stays unchanged.
    for (size_t k = nLength - 2; k >= 1; --k) {
        if (IsSeparator(pszPath[k])) {
            pszPath[k + 1] = '\0';
            return;
        }
    }
}
