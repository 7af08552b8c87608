#pragma once
// The other games on a desktop: a game counts as installed when a desktop entry
// "<package>.desktop" lies in one of the XDG application folders ($XDG_DATA_HOME/applications,
// else ~/.local/share/applications, then each of $XDG_DATA_DIRS, else /usr/local/share and
// /usr/share, followed by /applications). Package identifiers come from a downloaded catalogue,
// so only letters, digits, '.', '_' and '-' are accepted (no path can be formed from one).
// Main thread only.

#include <string>
#include <vector>

class CDesktopApps {
public:
    // The application folders, in the order they are searched, each with a trailing '/'.
    static std::vector<std::string> ApplicationFolders();
    // The path of the package's desktop entry, or "" when it has none or the identifier is unsafe.
    static std::string FindDesktopEntry(const std::string& strPackageId);
    static bool IsSafePackageId(const std::string& strPackageId);
};
