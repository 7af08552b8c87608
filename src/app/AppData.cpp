#include "app/AppData.h"

#include <vector>

#include "app/AppDataAccessHelper.h"
#include "app/DirectoryUtil.h"
#include "base/GameContext.h"
#include "engine/io/Files.h"

namespace {
// Creates strParent + pszSub and returns that path.
std::string MakeSubDirectory(const std::string& strParent, const char* pszSub)
{
    std::string strPath = strParent + pszSub;
    // The callee edits the buffer while it works, so it gets the string's own storage through
    // data().
    MakeDirectoryRecursive(strPath.data());
    return strPath;
}
}  // namespace

CAppData::CAppData()
{
    if (!HasGameContext())
        return;
    GameContext().m_sAppDataReaders = {
        .cachePath = [] {
            const CAppData* pcAppData = FindAppData();
            return pcAppData ? pcAppData->m_strCachePath : std::string();
        },
        .commonUserData = [] { return FindCommonUserData(); },
    };
}

void CAppData::Establish()
{
    eng::Files& files = eng::context().files();
    files.purgeCachedEntries();
    m_strWritablePath = files.writablePath();

    std::string strCache = m_strWritablePath;
    UpOneDirectory(strCache.data());
    // UpOneDirectory only writes a terminator, which leaves the string's size unchanged. Without
    // this resize "cache/" would land behind that terminator; with it "/data/app/files/" leads to
    // "/data/app/cache/".
    strCache.resize(std::char_traits<char>::length(strCache.c_str()));
    strCache += "cache/";
    MakeDirectoryRecursive(strCache.data());
    m_strCachePath = strCache;

    // Existing paths stay in front; the new ones are appended.
    std::vector<std::string> vecSearchPaths = files.searchPaths();
    vecSearchPaths.push_back(m_strWritablePath);
    vecSearchPaths.push_back(m_strCachePath);
    for (const char* pszSub : {"screen_shot/", "internal_promo/", "icon/"})
        vecSearchPaths.push_back(MakeSubDirectory(m_strCachePath, pszSub));
    files.setSearchPaths(vecSearchPaths);

    m_cUserData.Establish();
}

void CAppData::PrepareToShutdown() { m_cUserData.PrepareToShutdown(); }
