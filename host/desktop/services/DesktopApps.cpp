/*
 * Finds the desktop entry of a game by probing the XDG application folders in order. A lookup
 * checks the identifier first, then builds the folder list from the environment again, so nothing
 * is cached between calls.
 */
#include "DesktopApps.h"

#include <cctype>
#include <filesystem>
#include <sstream>

#include "DesktopEnvironment.h"

namespace {
std::string WithSlash(std::string strPath)
{
    if (strPath.empty() || strPath.back() != '/') strPath += '/';
    return strPath;
}
}  // namespace

std::vector<std::string> CDesktopApps::ApplicationFolders()
{
    std::vector<std::string> vecFolders = {WithSlash(EnvironmentOr("XDG_DATA_HOME", HomeFolder() + "/.local/share")) +
                                           "applications/"};
    std::istringstream dirs(EnvironmentOr("XDG_DATA_DIRS", "/usr/local/share/:/usr/share/"));
    // Empty parts, as in "/a::/b", are skipped; WithSlash would turn one into "/" and add
    // "/applications/" to the search.
    for (std::string strDir; std::getline(dirs, strDir, ':');)
        if (!strDir.empty()) vecFolders.push_back(WithSlash(strDir) + "applications/");
    return vecFolders;
}

bool CDesktopApps::IsSafePackageId(const std::string& strPackageId)
{
    // The character test below would let ".." or "-x" through, so the first character is checked
    // separately.
    if (strPackageId.empty() || strPackageId.front() == '.' || strPackageId.front() == '-') return false;
    // The unsigned type matters: std::isalnum is undefined for negative values, which a signed
    // char gives for bytes above 127.
    for (unsigned char c : strPackageId)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

std::string CDesktopApps::FindDesktopEntry(const std::string& strPackageId)
{
    if (!IsSafePackageId(strPackageId)) return "";
    std::error_code error;
    for (const std::string& strFolder : ApplicationFolders()) {
        const std::string strPath = strFolder + strPackageId + ".desktop";
        // The first match wins, so an entry in the user's own folder hides a system one; with the
        // error argument a failed check counts as no match instead of throwing.
        if (std::filesystem::is_regular_file(strPath, error)) return strPath;
    }
    return "";
}
