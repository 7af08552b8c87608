#pragma once
// Hands the desktop host's requests to the desktop: web addresses to the browser, desktop entries
// to the launcher, text to the clipboard. Only a run with a real window carries them out; headless
// runs and tests (no window at all) log each request and keep it in the list below instead.
// Nothing goes through a shell. Main thread only.

#include <string>
#include <vector>

class CDesktopLauncher {
public:
    // Opens an http:// or https:// address, or a page the game ships: an address with no scheme
    // names a file among the assets ("pages/privacy.html"), opened as a file:// address. Any other
    // address, and a shipped page that is missing, is refused (logged).
    static void OpenUrl(const std::string& strUrl);
    // The address OpenUrl opens for strUrl; empty when it refuses it.
    static std::string ResolveUrl(const std::string& strUrl);
    // Starts the application of a desktop entry file.
    static void LaunchDesktopEntry(const std::string& strEntryPath);
    // Puts UTF-8 text on the clipboard.
    static void SetClipboardText(const std::string& strText);

    // Every request seen, as "open URL", "launch PATH" or "clipboard TEXT", oldest first.
    static const std::vector<std::string>& Requests();
    static void ClearRequests();
};
