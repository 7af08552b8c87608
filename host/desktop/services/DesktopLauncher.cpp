#include "DesktopLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "engine/base/Context.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Application.h"

extern char** environ;

namespace {
// Requests returns a reference to this list, so a caller sees later additions, and ClearRequests
// empties what it holds.
std::vector<std::string> s_vecRequests;

bool IsWebAddress(const std::string& strUrl)
{
    return strUrl.rfind("https://", 0) == 0 || strUrl.rfind("http://", 0) == 0;
}

// A file's path as a file:// address: each part between the slashes percent-encoded.
std::string FileUrlPath(const std::string& strPath)
{
    std::string strOut;
    for (size_t nAt = 0; nAt < strPath.size();) {
        const size_t nSlash = std::min(strPath.find('/', nAt), strPath.size());
        strOut += eng::percentEncode(strPath.substr(nAt, nSlash - nAt));
        if (nSlash < strPath.size())
            strOut += '/';
        nAt = nSlash + 1;
    }
    return strOut;
}

// "gio launch ENTRY" with its own argument vector, reaped off the main thread.
void SpawnLauncher(const std::string& strEntryPath)
{
    // The path is one argument of its own, so spaces or quotes in it need no escaping.
    const char* argv[] = {"gio", "launch", strEntryPath.c_str(), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH for the program and returns an error number, with 0 meaning
    // success.
    if (posix_spawnp(&pid, "gio", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        eng::log("Desktop host: cannot start gio");
        return;
    }
    // A child that is not waited for stays a zombie, and waitpid blocks until it ends, hence the
    // thread. It copies pid because this function returns first.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}
}  // namespace

std::string CDesktopLauncher::ResolveUrl(const std::string& strUrl)
{
    if (IsWebAddress(strUrl))
        return strUrl;
    if (strUrl.empty() || strUrl.find(':') != std::string::npos || strUrl.find("..") != std::string::npos ||
        strUrl.front() == '/') {
        return "";
    }
    std::error_code error;
    const std::filesystem::path path = std::filesystem::canonical(
        std::filesystem::path(eng::context().files().resourceRoot()) / strUrl, error);
    if (error || !std::filesystem::is_regular_file(path, error))
        return "";
    return "file://" + FileUrlPath(path.string());
}

void CDesktopLauncher::OpenUrl(const std::string& strUrl)
{
    const std::string strResolved = ResolveUrl(strUrl);
    if (strResolved.empty()) {
        eng::log("Desktop host: not a web address or a shipped page, not opened: %s", strUrl.c_str());
        return;
    }
    s_vecRequests.push_back("open " + strResolved);
    // Logs the address in every run and opens the browser only in a real window.
    eng::context().application().openURL(strResolved);
}

void CDesktopLauncher::LaunchDesktopEntry(const std::string& strEntryPath)
{
    s_vecRequests.push_back("launch " + strEntryPath);
    eng::log("Launch: %s", strEntryPath.c_str());
    if (eng::context().application().hasRealWindow()) SpawnLauncher(strEntryPath);
}

void CDesktopLauncher::SetClipboardText(const std::string& strText)
{
    s_vecRequests.push_back("clipboard " + strText);
    eng::log("Clipboard: %s", strText.c_str());
    eng::context().application().setClipboardText(strText);
}

const std::vector<std::string>& CDesktopLauncher::Requests() { return s_vecRequests; }

void CDesktopLauncher::ClearRequests() { s_vecRequests.clear(); }
