#include "DesktopPaths.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

std::string DesktopAssetDir(const std::string& strExecutable)
{
    std::error_code error;
    const fs::path besideExecutable = fs::path(strExecutable).parent_path() / "assets";
    if (!strExecutable.empty() && fs::is_directory(besideExecutable, error)) return besideExecutable.string();
    return WP_ASSET_DIR;
}

std::string DesktopWritableDir()
{
    const char* pszDataHome = std::getenv("XDG_DATA_HOME");
    if (pszDataHome && *pszDataHome) return std::string(pszDataHome) + "/wobbleparade/files/";
    const char* pszHome = std::getenv("HOME");
    if (pszHome && *pszHome) return std::string(pszHome) + "/.local/share/wobbleparade/files/";
    return "wobbleparade/files/";
}
