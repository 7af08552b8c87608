#include "services/CrossPromotion.h"

#include <cstdlib>
#include <memory>
#include <set>

#include "base/AppConfig.h"
#include "base/DateTimeClock.h"
#include "base/DownloadAge.h"
#include "base/GameContext.h"
#include "engine/base/Log.h"
#include "engine/runtime/Stage.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/net/HttpClient.h"
#include "engine/render/TextureCache.h"
#include "engine/core/Scheduler.h"
#include "services/ViralX.h"
#include "storage/CommonUserData.h"
#include "text/Language.h"

namespace {

std::unique_ptr<eng::HttpClient> s_pHttp;
std::function<int()> s_fnClock;
std::function<bool(const std::string&)> s_fnInstalled;
void (*s_pfnPromoPopUp)(const std::string&) = [](const std::string&) {};
std::function<void(bool)> s_fnMoreGamesFetched;
std::set<std::string> s_setDownloading;  // image paths with a request in flight

// A picture being decoded on a worker: a download, whose bytes are written once they decode, or
// a cached file (no bytes), which is deleted when it fails.
struct SImageDecode {
    std::string strPath;
    std::string strUrl;
    std::vector<uint8_t> vecBytes;
    std::function<void(bool)> fnDone;
};
std::vector<SImageDecode> s_vecDecodes;

std::string StringAt(const eng::ValueDict& mapDict, const char* pszKey)
{
    auto it = mapDict.find(pszKey);
    return it == mapDict.end() ? std::string() : it->second.asString();
}

const eng::ValueDict& DictAt(const eng::ValueDict& mapDict, const char* pszKey)
{
    // The function returns a reference, so the fallback for a missing key has to outlive the call.
    static const eng::ValueDict s_mapEmpty;
    auto it = mapDict.find(pszKey);
    return it == mapDict.end() ? s_mapEmpty : it->second.asDict();
}

const eng::ValueList& PromoList(const eng::ValueDict& mapCatalogue)
{
    static const eng::ValueList s_vecEmpty;
    auto it = mapCatalogue.find("promo");
    return it == mapCatalogue.end() ? s_vecEmpty : it->second.asList();
}

SPromoEntry EntryFrom(const eng::ValueDict& mapEntry)
{
    const eng::ValueDict& mapIcon = DictAt(mapEntry, "icon");
    return SPromoEntry{StringAt(mapEntry, "android"),
                       StringAt(mapEntry, "appid"),
                       StringAt(mapEntry, "url_scheme") + "://",
                       StringAt(mapEntry, "image_p"),
                       StringAt(mapEntry, "image_p_sc"),
                       StringAt(mapEntry, "image_p_tc"),
                       StringAt(mapIcon, "url"),
                       DictAt(mapIcon, "name")};
}

// The games of a catalogue that can be listed and promoted, in catalogue order.
std::vector<SPromoEntry> UsableEntries(const eng::ValueDict& mapCatalogue)
{
    std::vector<SPromoEntry> vecEntries;
    const eng::ValueList& vecPromo = PromoList(mapCatalogue);
    for (size_t i = 0; i < vecPromo.size(); ++i) {
        SPromoEntry cEntry = EntryFrom(vecPromo[i].asDict());
        const bool bAppIdFits = cEntry.strAppId.empty() || CCrossPromotion::IsSafeFileName(cEntry.strAppId);
        if (!CCrossPromotion::IsSafeFileName(cEntry.strPackageId) || !bAppIdFits) {
            eng::log("Cross-promotion entry %zu skipped: its android or appid cannot name a file", i);
            continue;
        }
        vecEntries.push_back(std::move(cEntry));
    }
    return vecEntries;
}

// The pop-up of a picture decoded ahead; a decode nobody takes (no screen) is not kept.
void ShowPromo(const std::string& strPackageId)
{
    s_pfnPromoPopUp(strPackageId);
    eng::context().textures().dropDecoded(CCrossPromotion::GetCachePath() + CCrossPromotion::PROMO_FOLDER +
                                          strPackageId);
}

}  // namespace

void CCrossPromotion::Establish()
{
    if (s_pHttp) return;
    s_pHttp = std::make_unique<eng::HttpClient>();
    eng::HttpClient* pHttp = s_pHttp.get();
    eng::context().scheduler().scheduleUpdate(pHttp, 0, false, [pHttp](float) {
        pHttp->deliverCompleted();
        FinishDecodes();
    });
}

void CCrossPromotion::PrepareToShutdown()
{
    if (!s_pHttp) return;
    eng::context().scheduler().unscheduleUpdate(s_pHttp.get());
    s_pHttp->shutdown();
    s_pHttp.reset();
    s_setDownloading.clear();
    s_vecDecodes.clear();
}

eng::HttpClient* CCrossPromotion::GetHttpClient() { return s_pHttp.get(); }

void CCrossPromotion::InternalCrossPromoGet()
{
    // Starts as true, so the catalogue is fetched unless NeedToDownloadFile clears the flag.
    // MoreGamesGet skips this test.
    bool bNeedDownload = true;
    NeedToDownloadFile(GetCachePath() + CATALOGUE_FILE, bNeedDownload, CATALOGUE_MAX_AGE);
    if (bNeedDownload) RequestCatalogue(false);
}

void CCrossPromotion::MoreGamesGet() { RequestCatalogue(true); }

bool CCrossPromotion::HasCatalogueAddress()
{
    return !CAppConfig::Get(CAppConfig::KEY_PROMO_CATALOGUE_URL).empty();
}

void CCrossPromotion::RequestCatalogue(bool bNotifyMoreGames)
{
    const std::string strUrl = CAppConfig::Get(CAppConfig::KEY_PROMO_CATALOGUE_URL);
    if (strUrl.empty() || !s_pHttp || GetCachePath().empty()) return;
    eng::HttpRequest cRequest;
    cRequest.url = strUrl;
    cRequest.maxBodyBytes = CATALOGUE_MAX_BYTES;
    cRequest.totalTimeoutMs = CATALOGUE_TIMEOUT_MS;
    s_pHttp->send(std::move(cRequest), [bNotifyMoreGames](const eng::HttpResponse& cResponse) {
        const bool bStored = cResponse.ok() && StoreCatalogue(cResponse.body);
        if (bNotifyMoreGames && s_fnMoreGamesFetched)
            s_fnMoreGamesFetched(bStored);
    });
}

bool CCrossPromotion::StoreCatalogue(const std::string& strBody)
{
    const eng::ValueDict mapCatalogue = eng::Files::plistFromString(strBody);
    // A reply that is not a catalogue must not replace the one we have.
    if (mapCatalogue.empty()) {
        eng::log("Cross-promotion catalogue is not a property list; kept the cached one");
        return false;
    }
    // The pivot indexes the games the pop-up can show, not the raw array.
    const int nCount = static_cast<int>(UsableEntries(mapCatalogue).size());
    eng::SettingsStore& store = eng::context().settings();
    store.setBool(KEY_ALL_INSTALLED, false);
    store.setInt(KEY_PIVOT, nCount > 0 ? static_cast<int>(lrand48() % nCount) : 0);
    store.setInt(KEY_TIME, 0);
    return eng::context().files().writePlist(mapCatalogue, GetCachePath() + CATALOGUE_FILE);
}

void CCrossPromotion::InternalCrossPromoPoke()
{
    const CCommonUserData* pcCommon = AppCommonUserData();
    if (!pcCommon || pcCommon->GetTotalPlayGlobal() == 0) return;
    eng::SettingsStore& store = eng::context().settings();
    if (store.boolFor(KEY_ALL_INSTALLED)) return;
    const int nNow = Now();
    if (std::abs(static_cast<long long>(nNow) - store.intFor(KEY_TIME)) <= PROMO_QUIET_TIME) return;

    bool bFound = false;
    const std::vector<SPromoEntry> vecEntries = ReadCatalogue(bFound);
    if (!bFound) return;
    const int nCount = static_cast<int>(vecEntries.size());
    const int nPivot = store.intFor(KEY_PIVOT);
    if (nPivot < 0 || nPivot >= nCount) {
        store.setInt(KEY_PIVOT, 0);
        store.setInt(KEY_TIME, nNow);
        return;
    }
    for (int i = 0; i < nCount; ++i) {
        const int nIndex = (nPivot + i) % nCount;
        const SPromoEntry& cEntry = vecEntries[nIndex];
        if (IsAppInstalled(cEntry.strPackageId)) continue;
        InternalCrossPromoDisplay(PromoImageFor(cEntry, GetCurrentLanguage()).c_str(), cEntry.strPackageId.c_str());
        store.setInt(KEY_PIVOT, nIndex + 1 < nCount ? nIndex + 1 : 0);
        store.setInt(KEY_TIME, nNow);
        return;
    }
    store.setBool(KEY_ALL_INSTALLED, true);
}

void CCrossPromotion::InternalCrossPromoDisplay(const char* pszImageAddress, const char* pszPackageId)
{
    const std::string strPackageId = pszPackageId;
    if (!IsSafeFileName(strPackageId)) {
        eng::log("Cross-promotion package id unfit for a file name; no pop-up");
        return;
    }
    const std::string strPath = GetCachePath() + PROMO_FOLDER + strPackageId;
    if (eng::context().files().exists(strPath)) {
        DecodeCachedImage(strPath, PROMO_BUDGET, [strPackageId](bool bOk) {
            if (bOk)
                ShowPromo(strPackageId);
        });
        return;
    }
    DownloadImage(pszImageAddress, strPath, IMAGE_MAX_BYTES, PROMO_BUDGET, [strPackageId] { ShowPromo(strPackageId); });
}

void CCrossPromotion::DownloadImage(const std::string& strUrl, const std::string& strPath, std::size_t nMaxBytes,
                                    const eng::ImageBudget& budget, std::function<void()> fnStored)
{
    if (!s_pHttp || strUrl.empty() || !s_setDownloading.insert(strPath).second) return;
    eng::HttpRequest cRequest;
    cRequest.url = strUrl;
    cRequest.maxBodyBytes = nMaxBytes;
    s_pHttp->send(std::move(cRequest),
                  [strUrl, strPath, budget, fnStored = std::move(fnStored)](const eng::HttpResponse& cResponse) {
                      if (!cResponse.ok()) {
                          s_setDownloading.erase(strPath);
                          return;
                      }
                      // Checked before it enters the cache, and decoded once: the picture shown is this decode.
                      std::vector<uint8_t> vecBytes(cResponse.body.begin(), cResponse.body.end());
                      eng::context().textures().decodeAhead(strPath, vecBytes, budget);
                      s_vecDecodes.push_back({strPath, strUrl, std::move(vecBytes), [fnStored](bool bOk) {
                                                  if (bOk && fnStored)
                                                      fnStored();
                                              }});
                  });
}

void CCrossPromotion::DecodeCachedImage(const std::string& strPath, const eng::ImageBudget& budget,
                                        std::function<void(bool)> fnDone)
{
    eng::context().textures().decodeAhead(std::vector<std::string>{strPath}, budget);
    s_vecDecodes.push_back({strPath, std::string(), {}, std::move(fnDone)});
}

void CCrossPromotion::FinishDecodes()
{
    eng::TextureCache& textures = eng::context().textures();
    std::vector<std::pair<SImageDecode, bool>> vecFinished;
    for (auto it = s_vecDecodes.begin(); it != s_vecDecodes.end();) {
        std::string strError;
        const eng::TextureCache::DecodeState eState = textures.decodeState(it->strPath, &strError);
        if (eState == eng::TextureCache::DecodeState::Working) {
            ++it;
            continue;
        }
        bool bOk = eState == eng::TextureCache::DecodeState::Ready;
        const bool bDownload = !it->strUrl.empty();
        if (!bOk && bDownload) {
            eng::log("Downloaded image %s does not decode: %s", it->strUrl.c_str(), strError.c_str());
            textures.dropDecoded(it->strPath);
        } else if (!bOk) {
            DiscardCachedImage(it->strPath, strError);
        } else if (bDownload &&
                   !eng::context().files().writeBytes(it->strPath, it->vecBytes.data(), it->vecBytes.size())) {
            textures.dropDecoded(it->strPath);
            bOk = false;
        }
        if (bDownload)
            s_setDownloading.erase(it->strPath);
        vecFinished.emplace_back(std::move(*it), bOk);
        it = s_vecDecodes.erase(it);
    }
    // The owners may start decodes of their own.
    for (auto& [cDecode, bOk] : vecFinished)
        cDecode.fnDone(bOk);
}

void CCrossPromotion::DiscardCachedImage(const std::string& strPath, const std::string& strError)
{
    eng::log("Cached image %s does not decode: %s; removed", strPath.c_str(), strError.c_str());
    eng::context().textures().dropDecoded(strPath);
    eng::context().files().removeFile(strPath);
}

bool CCrossPromotion::IsDownloading(const std::string& strPath)
{
    return s_setDownloading.count(strPath) > 0;
}

std::vector<SPromoEntry> CCrossPromotion::ReadCatalogue(bool& bFound)
{
    const std::string strPath = GetCachePath() + CATALOGUE_FILE;
    bFound = eng::context().files().exists(strPath);
    if (!bFound)
        return {};
    return UsableEntries(eng::context().files().readPlist(strPath));
}

bool CCrossPromotion::IsSafeFileName(const std::string& strName)
{
    if (strName.empty() || strName == "." || strName == ".." || strName.size() > FILE_NAME_MAX_LENGTH) return false;
    for (const char c : strName) {
        // Where char is signed, UTF-8 bytes such as 0xE4 are negative and would fail the test for
        // control characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

const std::string& CCrossPromotion::PromoImageFor(const SPromoEntry& cEntry, int nLanguage)
{
    // Every other language, Japanese included, gets the general image. The result refers into
    // cEntry, which must outlive its use.
    if (nLanguage == ELANGUAGE_CHINESE_TRADITIONAL) return cEntry.strImageTc;
    if (nLanguage == ELANGUAGE_CHINESE_SIMPLIFIED) return cEntry.strImageSc;
    return cEntry.strImage;
}

const char* CCrossPromotion::NameKeyFor(int nLanguage)
{
    switch (nLanguage) {
        case ELANGUAGE_CHINESE_SIMPLIFIED: return "sc";
        case ELANGUAGE_JAPANESE: return "jp";
        case ELANGUAGE_CHINESE_TRADITIONAL: return "tc";
        default: return "en";
    }
}

std::string CCrossPromotion::GetCachePath()
{
    return AppCachePath();
}

bool CCrossPromotion::IsAppInstalled(const std::string& strPackageId)
{
    // A function set through SetInstalledTest replaces the host query; setting an empty one
    // restores it. Now and SetClock work the same way.
    if (s_fnInstalled) return s_fnInstalled(strPackageId);
    return ViralX::sharedViralX()->isAppInstalled(strPackageId.c_str());
}

void CCrossPromotion::SetInstalledTest(std::function<bool(const std::string&)> fnInstalled)
{
    s_fnInstalled = std::move(fnInstalled);
}

int CCrossPromotion::Now() { return s_fnClock ? s_fnClock() : GetCurrentDateTime(); }

void CCrossPromotion::SetPromoPopUp(void (*pfnShow)(const std::string& strPackageId))
{
    s_pfnPromoPopUp = pfnShow ? pfnShow : +[](const std::string&) {};
}

void CCrossPromotion::SetMoreGamesFetchedHandler(std::function<void(bool bStored)> fnHandler)
{
    s_fnMoreGamesFetched = std::move(fnHandler);
}

void CCrossPromotion::SetClock(std::function<int()> fnClock) { s_fnClock = std::move(fnClock); }
