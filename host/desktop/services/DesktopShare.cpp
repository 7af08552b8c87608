/*
 * Saves a share as a text file and a picture with the same base name. Share puts the text on the
 * clipboard, asks Folder for the target, picks a free name from the kind and the local time, then
 * writes the text and copies the picture. The text file decides success; a failed picture copy is
 * only logged.
 */
#include "DesktopShare.h"

#include <ctime>
#include <filesystem>
#include <fstream>

#include "DesktopEnvironment.h"
#include "DesktopLauncher.h"
#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace {
std::string LocalTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp, such as "2024-01-31_09-05-07", takes 19 characters and the terminator.
    char szStamp[32];
    std::strftime(szStamp, sizeof szStamp, "%Y-%m-%d_%H-%M-%S", &local);
    return szStamp;
}

// The first "BASE", "BASE-2", ... for which neither the picture nor the text exists yet.
std::string FreeBaseName(const std::string& strFolder, const std::string& strBase)
{
    std::string strName = strBase;
    std::error_code error;
    // Both endings are tested so that the pair keeps one name: if only "BASE.txt" exists, the
    // result is still "BASE-2". A failed check counts as free and ends the loop.
    for (int n = 2; fs::exists(strFolder + strName + ".png", error) || fs::exists(strFolder + strName + ".txt", error); ++n)
        strName = strBase + "-" + std::to_string(n);
    return strFolder + strName;
}

// The pictures folder the desktop's own settings name: the line XDG_PICTURES_DIR="$HOME/Bilder"
// (an absolute path, or one starting with $HOME) of user-dirs.dirs; "" when there is none.
std::string UserDirsPictures(const std::string& strFile, const std::string& strHome)
{
    std::ifstream in(strFile);
    const std::string strKey = "XDG_PICTURES_DIR=\"";
    for (std::string strLine; std::getline(in, strLine);) {
        // The key has 18 characters including the opening quote, so a line needs at least 19;
        // otherwise that opening quote would pass for the closing one and the length below would
        // wrap around.
        if (strLine.rfind(strKey, 0) != 0 || strLine.size() < strKey.size() + 1 || strLine.back() != '"') continue;
        std::string strPath = strLine.substr(strKey.size(), strLine.size() - strKey.size() - 1);
        // Drops the five characters of "$HOME": with home "/home/u", "$HOME/Bilder" becomes
        // "/home/u/Bilder".
        if (strPath.rfind("$HOME", 0) == 0) strPath = strHome + strPath.substr(5);
        // The first matching line decides; a relative path there gives "" and the caller falls
        // back.
        return strPath.rfind('/', 0) == 0 ? strPath : "";
    }
    return "";
}

bool WriteText(const std::string& strPath, const std::string& strText)
{
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    out << strText << "\n";
    // Closing flushes the buffer, so a late failure such as a full disk still shows in the state
    // returned below.
    out.close();
    return static_cast<bool>(out);
}
}  // namespace

std::string CDesktopShare::Folder()
{
    const std::string strHome = HomeFolder();
    std::string strRoot = EnvironmentOr("XDG_PICTURES_DIR", "");
    if (strRoot.empty()) strRoot = UserDirsPictures(EnvironmentOr("XDG_CONFIG_HOME", strHome + "/.config") + "/user-dirs.dirs", strHome);
    if (strRoot.empty()) strRoot = strHome + "/Pictures";
    // back() needs a non-empty string, which the "/Pictures" fallback above guarantees.
    if (strRoot.back() != '/') strRoot += '/';
    return strRoot + "Wobbleparade/";
}

std::string CDesktopShare::Share(const std::string& strPicturePath, const std::string& strText, const char* pszKind)
{
    // Done first, so the text reaches the clipboard even if the folder cannot be written.
    CDesktopLauncher::SetClipboardText(strText);
    const std::string strFolder = Folder();
    std::error_code error;
    // The error is not examined here; an unusable folder shows up when the text file is written.
    fs::create_directories(strFolder, error);
    const std::string strBase = FreeBaseName(strFolder, std::string("wobbleparade-") + pszKind + "-" + LocalTimeStamp());
    if (!WriteText(strBase + ".txt", strText)) {
        eng::log("Share: cannot write to %s", strFolder.c_str());
        return "";
    }
    if (!fs::copy_file(strPicturePath, strBase + ".png", fs::copy_options::overwrite_existing, error))
        eng::log("Share: no picture copied from %s", strPicturePath.c_str());
    eng::log("Share: saved %s.txt", strBase.c_str());
    return strBase + ".txt";
}
