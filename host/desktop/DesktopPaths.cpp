#include "DesktopPaths.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/DirectoryUtil.h"

namespace fs = std::filesystem;

std::vector<std::string> ExecutableDirs(const char* pszArgv0)
{
    std::vector<std::string> dirs;
    const std::string strStarted = pszArgv0 ? pszArgv0 : "";
    if (strStarted.find('/') != std::string::npos) dirs.push_back(fs::path(strStarted).parent_path().string());
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) dirs.push_back(executable.parent_path().string());
    return dirs;
}

std::string DesktopAssetDir(const std::string& strChosen, const std::vector<std::string>& executableDirs,
                            std::string& strTried)
{
    if (!strChosen.empty()) return strChosen;
    const char* pszVariable = std::getenv("WOBBLEPARADE_ASSET_DIR");
    if (pszVariable && *pszVariable) return pszVariable;
    strTried.clear();
    for (const std::string& strDir : executableDirs) {
        for (const char* pszBeside : {WP_INSTALLED_ASSET_DIR, "assets"}) {
            const fs::path candidate = (fs::path(strDir.empty() ? "." : strDir) / pszBeside).lexically_normal();
            std::error_code error;
            if (fs::is_directory(candidate, error)) return candidate.string();
            strTried += (strTried.empty() ? "" : ", ") + candidate.string();
        }
    }
    return "";
}

std::string DesktopWritableDir()
{
    const char* pszDataHome = std::getenv("XDG_DATA_HOME");
    if (pszDataHome && *pszDataHome) return std::string(pszDataHome) + "/wobbleparade/files/";
    const char* pszHome = std::getenv("HOME");
    if (pszHome && *pszHome) return std::string(pszHome) + "/.local/share/wobbleparade/files/";
    return "wobbleparade/files/";
}

std::string DesktopCacheDir(const std::string& strWritable)
{
    std::string strCache = strWritable;
    UpOneDirectory(strCache.data());
    strCache.resize(std::char_traits<char>::length(strCache.c_str()));
    return strCache + "cache/";
}

bool PrepareWritableFolder(const std::string& strFolder, std::string& strError)
{
    std::error_code error;
    const fs::path folder(strFolder);
    if (fs::exists(folder, error) && !fs::is_directory(folder, error)) {
        strError = "the writable folder " + strFolder + " is not a folder";
        return false;
    }
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error)) {
        strError = "cannot create the writable folder " + strFolder + ": " +
                   (error ? error.message() : std::string("not a folder"));
        return false;
    }
    if (::access(strFolder.c_str(), W_OK | X_OK) != 0) {
        strError = "cannot write in the writable folder " + strFolder + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool LockSaveFolder(const std::string& strFolder, std::string& strError)
{
    const int fd = ::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        strError = "cannot open the save folder " + strFolder + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int nError = errno;
        ::close(fd);
        strError = nError == EWOULDBLOCK
            ? "another wobbleparade is already running with the save folder " + strFolder +
                  "; close it first (or give this one another --writable-dir)"
            : "cannot lock the save folder " + strFolder + ": " + std::strerror(nError);
        return false;
    }
    return true;  // the descriptor stays open, and the lock held, until the process ends
}

std::string DesktopIconPath(const std::string& strAssets)
{
    for (const char* pszBeside : {"/../icons/hicolor/128x128/apps/", "/../packaging/icons/128x128/"}) {
        const std::string strPath = strAssets + pszBeside + "com.tavik.wobbleparade.png";
        if (access(strPath.c_str(), R_OK) == 0)
            return strPath;
    }
    return "";
}
