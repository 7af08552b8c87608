/*
 * Shows a cached picture by watching for its file on disk. Setup works out the path, starts a
 * download if the file is missing or too old, and then either loads the icon directly or puts up a
 * spinner and a repeating poll. Both ways end in loadIcon, which swaps the spinner for the sprite
 * once and stops the poll.
 */
#include "dialogs/IconHolder.h"

#include "app/Utility.h"
#include "app/LayoutMetrics.h"
#include "dialogs/Spinner.h"
#include "engine/core/Scheduler.h"
#include "engine/io/Files.h"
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
    // With the path left empty, loadIcon returns at once, so the holder stays blank but valid.
    if (strName.empty() || !CCrossPromotion::IsSafeFileName(strName)) return true;

    m_strIconFilePath = CCrossPromotion::GetCachePath() + CCrossPromotion::ICON_FOLDER + strName;
    bool bNeedDownload = true;
    NeedToDownloadFile(m_strIconFilePath, bNeedDownload, CCrossPromotion::ICON_MAX_AGE);
    // No callback is passed; the poll on the file is how the holder learns that the picture has
    // arrived.
    if (bNeedDownload) CCrossPromotion::DownloadImage(pszIconAddress, m_strIconFilePath, nullptr);

    if (fDelay <= 0.0f && !bNeedDownload) {
        loadIcon(0.0f);
        return true;
    }
    m_pcWaitingBg = CreateSpinner();
    RescaleNode(m_pcWaitingBg, m_size.width, m_size.height);
    m_pcWaitingBg->setPosition(m_size.width * 0.5f, m_size.height * 0.5f);
    addChild(m_pcWaitingBg, 2);
    // Scheduled before the direct loadIcon call, so that a load succeeding there can cancel it.
    // The delay holds back only the polling.
    schedule([this](float fDt) { loadIcon(fDt); }, POLL_INTERVAL, eng::Scheduler::kRepeatForever, fDelay, POLL_KEY);
    // A stale icon from an earlier run shows at once while its new copy downloads.
    loadIcon(0.0f);
    return true;
}

void CIconHolder::loadIcon(float)
{
    if (m_pcIconSprite || m_strIconFilePath.empty() || !eng::context().files().exists(m_strIconFilePath)) return;
    eng::Sprite* pcSprite = eng::Sprite::create(m_strIconFilePath);
    // While the poll runs, a file that gives no sprite yet is tried again at the next tick, with
    // the spinner still up.
    if (!pcSprite) return;
    if (m_pcWaitingBg) {
        m_pcWaitingBg->removeFromParent();
        m_pcWaitingBg = nullptr;
    }
    unschedule(POLL_KEY);
    m_pcIconSprite = pcSprite;
    RescaleNode(m_pcIconSprite, m_size.width, m_size.height);
    m_pcIconSprite->setPosition(m_size.width * 0.5f, m_size.height * 0.5f);
    addChild(m_pcIconSprite, 1);
}
