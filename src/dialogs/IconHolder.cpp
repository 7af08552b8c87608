#include "dialogs/IconHolder.h"

#include "app/Utility.h"
#include "base/DownloadAge.h"
#include "base/LayoutMetrics.h"
#include "dialogs/Spinner.h"
#include "engine/core/Scheduler.h"
#include "engine/io/Files.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "services/CrossPromotion.h"

namespace {
const char* const POLL_KEY = "loadIcon";
}

CIconHolder::CIconHolder()
    : m_size(DEFAULT_SIZE / GLOBAL_CONTENT_SCALE_FACTOR, DEFAULT_SIZE / GLOBAL_CONTENT_SCALE_FACTOR)
{
}

CIconHolder* CIconHolder::createIconHolder(const char* pszName, const char* pszIconAddress, float fDelay)
{
    auto* pcHolder = new CIconHolder();
    if (!pcHolder->initIconHolder(pszName, pszIconAddress, fDelay)) {
        pcHolder->release();
        return nullptr;
    }
    pcHolder->autorelease();
    return pcHolder;
}

bool CIconHolder::initIconHolder(const char* pszName, const char* pszIconAddress, float fDelay)
{
    if (!init()) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    setContentSize(m_size);
    const std::string strName = pszName;
    if (strName.empty() || !CCrossPromotion::IsSafeFileName(strName)) return true;

    m_strIconFilePath = CCrossPromotion::GetCachePath() + CCrossPromotion::ICON_FOLDER + strName;
    m_strIconAddress = pszIconAddress;
    bool bNeedDownload = true;
    NeedToDownloadFile(m_strIconFilePath, bNeedDownload, CCrossPromotion::ICON_MAX_AGE);
    if (bNeedDownload)
        Download();

    // An icon already on the GPU shows at once; any other waits for its decode off the main thread.
    if (fDelay <= 0.0f && !bNeedDownload) {
        loadIcon(0.0f);
        if (m_pcIconSprite)
            return true;
    }
    m_pcWaitingBg = CreateSpinner();
    RescaleNode(m_pcWaitingBg, m_size.width, m_size.height);
    m_pcWaitingBg->setPosition(m_size.width * 0.5f, m_size.height * 0.5f);
    addChild(m_pcWaitingBg, 2);
    // A decode finishes within frames, a download at its own pace: the holder looks every frame
    // while the decode runs and every POLL_INTERVAL otherwise.
    schedule([this](float fDt) { loadIcon(fDt); }, POLL_INTERVAL, eng::Scheduler::kRepeatForever, fDelay, POLL_KEY);
    scheduleUpdate();
    // A stale icon from an earlier run shows while its new copy downloads.
    loadIcon(0.0f);
    return true;
}

void CIconHolder::update(float fDt)
{
    if (m_bDecoding)
        loadIcon(fDt);
}

void CIconHolder::Download()
{
    CCrossPromotion::DownloadImage(m_strIconAddress, m_strIconFilePath, CCrossPromotion::ICON_MAX_BYTES,
                                   CCrossPromotion::ICON_BUDGET, nullptr);
}

void CIconHolder::loadIcon(float)
{
    if (m_pcIconSprite || m_strIconFilePath.empty() || !eng::context().files().exists(m_strIconFilePath)) return;
    eng::TextureCache& textures = eng::context().textures();
    std::string strError;
    switch (textures.decodeState(m_strIconFilePath, &strError)) {
    case eng::TextureCache::DecodeState::None:
        textures.decodeAhead(std::vector<std::string>{m_strIconFilePath}, CCrossPromotion::ICON_BUDGET);
        m_bDecoding = true;
        return;
    case eng::TextureCache::DecodeState::Working:
        m_bDecoding = true;
        return;
    case eng::TextureCache::DecodeState::Failed:
        m_bDecoding = false;
        CCrossPromotion::DiscardCachedImage(m_strIconFilePath, strError);
        Download();
        return;
    case eng::TextureCache::DecodeState::Ready:
        break;
    }
    m_bDecoding = false;
    eng::Sprite* pcSprite = eng::Sprite::create(m_strIconFilePath);
    if (!pcSprite) return;
    if (m_pcWaitingBg) {
        m_pcWaitingBg->removeFromParent();
        m_pcWaitingBg = nullptr;
    }
    unschedule(POLL_KEY);
    unscheduleUpdate();
    m_pcIconSprite = pcSprite;
    RescaleNode(m_pcIconSprite, m_size.width, m_size.height);
    m_pcIconSprite->setPosition(m_size.width * 0.5f, m_size.height * 0.5f);
    addChild(m_pcIconSprite, 1);
}

void CIconHolder::onExit()
{
    // A decode the holder did not show is not kept for a row that is gone.
    if (!m_pcIconSprite && !m_strIconFilePath.empty() && !CCrossPromotion::IsDownloading(m_strIconFilePath))
        eng::context().textures().dropDecoded(m_strIconFilePath);
    eng::Node::onExit();
}
