#include "DesktopPaths.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/DirectoryUtil.h"

namespace fs = std::filesystem;

std::vector<std::string> ExecutableDirs(const char* pszArgv0)
{
    std::vector<std::string> dirs;
    // Building a std::string from a null pointer is undefined, so a missing argv[0] becomes empty
    // text.
    const std::string strStarted = pszArgv0 ? pszArgv0 : "";
    // A bare command name found through PATH has no slash and says nothing about the folder, so it
    // adds no entry.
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
    // A variable that is set but empty counts as unset. Neither this return nor the one above
    // touches strTried.
    if (pszVariable && *pszVariable) return pszVariable;
    strTried.clear();
    for (const std::string& strDir : executableDirs) {
        for (const char* pszBeside : {WP_INSTALLED_ASSET_DIR, "assets"}) {
            // An empty folder name stands for the working directory; "." with "assets" is
            // normalised to plain "assets", which keeps the list in strTried readable.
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
    // UpOneDirectory shortens the text through a char pointer, which leaves the std::string's own
    // length as it was. The resize to the first NUL brings the length back in line; without it
    // "cache/" would land behind that NUL.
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
    // Judged by what is on disk now, because create_directories also returns false when the folder
    // was already there.
    if (!fs::is_directory(folder, error)) {
        strError = "cannot create the writable folder " + strFolder + ": " +
                   (error ? error.message() : std::string("not a folder"));
        return false;
    }
    // Creating a file in a directory takes both write and search permission, hence the two flags.
    if (::access(strFolder.c_str(), W_OK | X_OK) != 0) {
        strError = "cannot write in the writable folder " + strFolder + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

namespace {

bool SameFile(int nFd, const std::string& strPath)
{
    struct stat held = {};
    struct stat named = {};
    return ::fstat(nFd, &held) == 0 && ::stat(strPath.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino;
}

// The lock file of the save folder this game holds, and its descriptor (-1 before the first lock).
struct SSaveFolderLock {
    std::string strFolder;
    std::string strPath;
    int nFd = -1;
    ~SSaveFolderLock()
    {
        if (nFd < 0)
            return;
        // Safe: a game that opened it meanwhile finds it gone once it holds it, and opens it again.
        if (SameFile(nFd, strPath))
            ::unlink(strPath.c_str());
        ::close(nFd);
    }
};
SSaveFolderLock s_cSaveFolderLock;

std::string UsableFolder(const char* pszBase, const char* pszBelow)
{
    if (!pszBase || !*pszBase)
        return "";
    const fs::path folder = fs::path(pszBase) / pszBelow;
    std::error_code error;
    fs::create_directories(folder, error);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    return fs::is_directory(folder, error) && ::access(folder.c_str(), W_OK | X_OK) == 0 ? folder.string() : "";
}

// The folder for lock files: the user's runtime folder, else the state folder, else the save
// folder's parent. None of them goes when the save folder is removed.
std::string LockFolder(const std::string& strSaveFolder)
{
    std::string strFolder = UsableFolder(std::getenv("XDG_RUNTIME_DIR"), "wobbleparade");
    if (strFolder.empty())
        strFolder = UsableFolder(std::getenv("XDG_STATE_HOME"), "wobbleparade");
    if (strFolder.empty())
        strFolder = UsableFolder(std::getenv("HOME"), ".local/state/wobbleparade");
    if (strFolder.empty())
        strFolder = fs::path(strSaveFolder).parent_path().string();
    return strFolder;
}

// One lock file per save folder, named by the folder's absolute path (FNV-1a), so it survives the
// save folder being removed and made again.
std::string LockFilePath(const std::string& strAbsoluteFolder)
{
    uint64_t nHash = 0xcbf29ce484222325ull;
    for (const char c : strAbsoluteFolder)
        nHash = (nHash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    char szName[40];
    std::snprintf(szName, sizeof szName, "save-%016llx.lock", static_cast<unsigned long long>(nHash));
    return (fs::path(LockFolder(strAbsoluteFolder)) / szName).string();
}

std::string HeldMessage(const std::string& strFolder)
{
    return "another wobbleparade is already running with the save folder " + strFolder +
        "; close it first (or give this one another --writable-dir)";
}

// Takes the lock file at strPath; a file removed or replaced between opening and locking it is
// opened again, so two games never lock two different files of one name.
int TakeLockFile(const std::string& strFolder, const std::string& strPath, std::string& strError)
{
    for (;;) {
        const int nFd = ::open(strPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (nFd < 0) {
            strError = "cannot open the lock file of the save folder " + strFolder + ": " + std::strerror(errno);
            return -1;
        }
        if (::flock(nFd, LOCK_EX | LOCK_NB) != 0) {
            const int nError = errno;
            ::close(nFd);
            strError = nError == EWOULDBLOCK
                ? HeldMessage(strFolder)
                : "cannot lock the save folder " + strFolder + ": " + std::strerror(nError);
            return -1;
        }
        if (SameFile(nFd, strPath))
            return nFd;
        ::close(nFd);
    }
}

}  // namespace

bool LockSaveFolder(const std::string& strFolder, std::string& strError)
{
    std::error_code error;
    fs::path absolute = fs::weakly_canonical(fs::absolute(strFolder, error), error);
    if (absolute.filename().empty())
        absolute = absolute.parent_path();  // a trailing '/'
    if (error || !fs::is_directory(absolute, error)) {
        strError = "cannot open the save folder " + strFolder + ": " + (error ? error.message() : "not a folder");
        return false;
    }
    const std::string strPath = LockFilePath(absolute.string());
    const int nFd = TakeLockFile(strFolder, strPath, strError);
    if (nFd < 0)
        return false;
    if (s_cSaveFolderLock.nFd >= 0)
        ::close(s_cSaveFolderLock.nFd);
    s_cSaveFolderLock.strFolder = strFolder;
    s_cSaveFolderLock.strPath = strPath;
    s_cSaveFolderLock.nFd = nFd;
    return true;  // the descriptor stays open, and the lock held, until the process ends
}

bool RecheckSaveFolderLock(std::string& strError)
{
    SSaveFolderLock& lock = s_cSaveFolderLock;
    if (lock.nFd < 0 || SameFile(lock.nFd, lock.strPath))
        return true;
    const int nFd = TakeLockFile(lock.strFolder, lock.strPath, strError);
    if (nFd < 0)
        return false;
    ::close(lock.nFd);
    lock.nFd = nFd;
    return true;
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
