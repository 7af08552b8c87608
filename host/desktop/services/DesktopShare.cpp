#include "DesktopShare.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "DesktopLauncher.h"
#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace {
std::string LocalTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char szStamp[32];
    std::strftime(szStamp, sizeof szStamp, "%Y-%m-%d_%H-%M-%S", &local);
    return szStamp;
}

// The first "BASE", "BASE-2", ... for which neither the picture nor the text exists yet.
std::string FreeBaseName(const std::string& strFolder, const std::string& strBase)
{
    std::string strName = strBase;
    std::error_code error;
    for (int n = 2; fs::exists(strFolder + strName + ".png", error) || fs::exists(strFolder + strName + ".txt", error); ++n)
        strName = strBase + "-" + std::to_string(n);
    return strFolder + strName;
}

bool WriteText(const std::string& strPath, const std::string& strText)
{
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    out << strText << "\n";
    out.close();
    return static_cast<bool>(out);
}
}  // namespace

std::string CDesktopShare::Folder()
{
    const char* pszPictures = std::getenv("XDG_PICTURES_DIR");
    std::string strRoot;
    if (pszPictures && *pszPictures) {
        strRoot = pszPictures;
    } else {
        const char* pszHome = std::getenv("HOME");
        strRoot = std::string(pszHome && *pszHome ? pszHome : ".") + "/Pictures";
    }
    if (strRoot.back() != '/') strRoot += '/';
    return strRoot + "Wobbleparade/";
}

std::string CDesktopShare::Share(const std::string& strPicturePath, const std::string& strText, const char* pszKind)
{
    CDesktopLauncher::SetClipboardText(strText);
    const std::string strFolder = Folder();
    std::error_code error;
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
