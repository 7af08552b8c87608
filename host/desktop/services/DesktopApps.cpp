#include "DesktopApps.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {
std::string EnvOr(const char* pszName, const std::string& strDefault)
{
    const char* pszValue = std::getenv(pszName);
    return pszValue && *pszValue ? std::string(pszValue) : strDefault;
}

std::string WithSlash(std::string strPath)
{
    if (strPath.empty() || strPath.back() != '/') strPath += '/';
    return strPath;
}
}  // namespace

std::vector<std::string> CDesktopApps::ApplicationFolders()
{
    const std::string strHome = EnvOr("HOME", ".");
    std::vector<std::string> vecFolders = {WithSlash(EnvOr("XDG_DATA_HOME", strHome + "/.local/share")) + "applications/"};
    std::istringstream dirs(EnvOr("XDG_DATA_DIRS", "/usr/local/share/:/usr/share/"));
    for (std::string strDir; std::getline(dirs, strDir, ':');)
        if (!strDir.empty()) vecFolders.push_back(WithSlash(strDir) + "applications/");
    return vecFolders;
}

bool CDesktopApps::IsSafePackageId(const std::string& strPackageId)
{
    if (strPackageId.empty() || strPackageId.front() == '.' || strPackageId.front() == '-') return false;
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
        if (std::filesystem::is_regular_file(strPath, error)) return strPath;
    }
    return "";
}
