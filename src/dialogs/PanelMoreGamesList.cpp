#include "dialogs/PanelMoreGamesList.h"

#include <cstdio>
#include <functional>

#include "app/AppDataAccessHelper.h"
#include "base/LayoutMetrics.h"
#include "app/Utility.h"
#include "dialogs/IconHolder.h"
#include "dialogs/ListNotice.h"
#include "dialogs/Spinner.h"
#include "engine/io/Files.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TableView.h"
#include "engine/scene/TableViewCell.h"
#include "services/CrossPromotion.h"
#include "services/ViralX.h"
#include "text/Language.h"
#include "text/MessageData.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"

namespace {

const char* const BUILD_CONTENT_KEY = "BuildContent";
const char* const TIMEOUT_KEY = "WaitTimeout";
// Longest wait for a catalogue before the list gives up and offers to try again, in seconds.
const float WAIT_TIMEOUT = CCrossPromotion::CATALOGUE_TIMEOUT_MS / 1000.0f;

std::string NameFor(const SPromoEntry& cEntry, int nLanguage)
{
    // A language without an entry yields an empty string, and the row then has an empty name; no
    // other language is tried.
    auto it = cEntry.mapNames.find(CCrossPromotion::NameKeyFor(nLanguage));
    return it == cEntry.mapNames.end() ? std::string() : it->second.asString();
}

// A label with its left edge at x, centred vertically at y.
void PlaceLeft(eng::Node* pcNode, float x, float y)
{
    pcNode->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
    pcNode->setPosition(x, y);
}

// Takes the pointer by reference so that the member itself becomes null, which IsWaiting depends
// on; a null pointer is accepted. It is a template because a TableView pointer cannot bind to a
// reference to a Node pointer.
template <typename T>
void RemoveAndForget(T*& pcNode)
{
    if (pcNode) pcNode->removeFromParent();
    pcNode = nullptr;
}

}  // namespace

CPanelMoreGamesList* CPanelMoreGamesList::create()
{
    auto* pcList = new CPanelMoreGamesList();
    if (!pcList->init()) {
        pcList->release();
        return nullptr;
    }
    pcList->autorelease();
    return pcList;
}

bool CPanelMoreGamesList::init()
{
    if (!eng::Layer::init()) return false;
    m_pcCommonUserData = CAppDataAccessHelper::m_pcCommonUserData;
    m_sizeCell = eng::Size(D(391.0f), D(112.0f));
    m_sizeView = eng::Size(D(391.0f), D(672.0f));
    m_sizeRowContent = eng::Size(D(387.0f), D(110.0f));
    // The row is 387 by 110 in a cell of 391 by 112. Raising its centre by 1 puts the 2 spare
    // units of height below it, while the spare width is split evenly.
    m_posRowCentre = eng::Vec2(m_sizeCell.width * 0.5f, m_sizeCell.height * 0.5f + D(1.0f));
    setContentSize(eng::Size(m_sizeView.width + D(40.0f), m_sizeView.height));
    // The sizes above must be set first: the table, its cells and the centring of the spinner read
    // them.
    BuildContent(0.0f);
    return true;
}

void CPanelMoreGamesList::RemoveContent()
{
    unschedule(TIMEOUT_KEY);
    RemoveAndForget(m_pcWaitingBg);
    RemoveAndForget(m_pcNotice);
    RemoveAndForget(m_pcTable);
    RemoveAndForget(m_pcMenu);
    m_pcMenu = eng::Menu::create();
    m_pcMenu->setPosition(0, 0);
    addChild(m_pcMenu);
}

void CPanelMoreGamesList::BuildContent(float)
{
    RemoveContent();
    if (!eng::context().files().exists(CCrossPromotion::GetCachePath() + CCrossPromotion::CATALOGUE_FILE)) {
        // Without an address there is nothing to wait for.
        if (CCrossPromotion::HasCatalogueAddress())
            DisplayRefreshing(0.0f);
        else
            DisplayNotice(false);
        return;
    }
    BuildListUnits();
    if (m_vecRows.empty()) {
        DisplayNotice(false);
        return;
    }
    m_pcTable = eng::TableView::create(this, eng::Size(m_sizeView.width + D(40.0f), m_sizeView.height));
    m_pcTable->setDelegate(this);
    m_pcTable->setVerticalFillOrder(eng::TableView::FillOrder::TopDown);
    m_pcTable->setPosition(0, 0);
    // Rows do not overlap, and within a row the captions come after their frames: drawn grouped by
    // texture, the sheet's pieces and the texts of every row take one draw call each.
    m_pcTable->setGroupsDrawsByTexture(true);
    m_pcTable->reloadData();
    m_pcTable->scrollToTop();
    addChild(m_pcTable);
}

void CPanelMoreGamesList::DisplayRefreshing(float)
{
    RemoveContent();
    m_pcWaitingBg = CreateSpinner();
    m_pcWaitingBg->setPosition(contentSize().width * 0.5f, contentSize().height * 0.5f);
    addChild(m_pcWaitingBg);
    scheduleOnce([this](float) { DisplayNotice(true); }, WAIT_TIMEOUT, TIMEOUT_KEY);
    CCrossPromotion::MoreGamesGet();
}

void CPanelMoreGamesList::DisplayNotice(bool bTryAgain)
{
    RemoveContent();
    std::function<void()> fnTryAgain;
    // The button's own touch finishes before the notice goes.
    if (bTryAgain)
        fnTryAgain = [this] { scheduleOnce([this](float fDt) { DisplayRefreshing(fDt); }, 0.0f, BUILD_CONTENT_KEY); };
    m_pcNotice = CreateListNotice(CMessageData::Get(MSG_ID_NO_OTHER_GAMES), D(LIST_NOTICE_WIDTH), fnTryAgain);
    m_pcNotice->setPosition(contentSize().width * 0.5f, contentSize().height * 0.5f);
    addChild(m_pcNotice);
}

void CPanelMoreGamesList::FetchingDone()
{
    scheduleOnce([this](float fDt) { BuildContent(fDt); }, 0.0f, BUILD_CONTENT_KEY);
}

void CPanelMoreGamesList::FetchingFailed()
{
    scheduleOnce([this](float) { DisplayNotice(true); }, 0.0f, BUILD_CONTENT_KEY);
}

void CPanelMoreGamesList::BuildListUnits()
{
    m_vecRows.clear();
    bool bFound = false;
    const int nLanguage = GetCurrentLanguage();
    for (const SPromoEntry& cEntry : CCrossPromotion::ReadCatalogue(bFound)) {
        SMoreGamesListUnit cUnit;
        // Taken before the push, so it equals the unit's position: 0 for the first, 1 for the
        // second.
        cUnit.m_nIndex = static_cast<int>(m_vecRows.size());
        cUnit.m_strAppId = cEntry.strAppId;
        cUnit.m_strPackageId = cEntry.strPackageId;
        cUnit.m_strUrlScheme = cEntry.strUrlScheme;
        cUnit.m_strIconAddress = cEntry.strIconUrl;
        cUnit.m_strName = NameFor(cEntry, nLanguage);
        // Read once per build. The caption in FillRow and the action in MCB_Select both use this
        // stored flag, so they agree with each other; a game installed later shows as such only
        // after the next BuildContent.
        cUnit.m_bInstalled = CCrossPromotion::IsAppInstalled(cEntry.strPackageId);
        m_vecRows.push_back(std::move(cUnit));
    }
}

size_t CPanelMoreGamesList::numberOfCells(eng::TableView*) { return m_vecRows.size(); }

// The cell is 391 + 40 = 431 wide, like the table. cellAtIndex shifts its container by 20, which
// leaves 20 free on either side of the row.
eng::Size CPanelMoreGamesList::cellSizeForIndex(eng::TableView*, size_t)
{
    return eng::Size(m_sizeCell.width + D(40.0f), m_sizeCell.height);
}

eng::TableViewCell* CPanelMoreGamesList::cellAtIndex(eng::TableView* pcTable, size_t nIndex)
{
    eng::TableViewCell* pcCell = pcTable->dequeueCell();
    if (pcCell) {
        // A reused cell still holds the container of the row it showed before. Without this
        // removal the old icon, texts and menu would remain beside the new ones.
        if (eng::Node* pcOld = pcCell->childByTag(CONTAINER_TAG)) pcOld->removeFromParent();
    } else {
        pcCell = eng::TableViewCell::create();
    }
    eng::Node* pcContainer = eng::Node::create();
    pcContainer->setContentSize(m_sizeCell);
    pcContainer->setPosition(D(20.0f), 0);
    pcCell->addChild(pcContainer, 0, CONTAINER_TAG);

    eng::Node* pcRow = eng::Node::create();
    pcRow->setContentSize(m_sizeRowContent);
    pcRow->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    pcRow->setPosition(m_posRowCentre);
    pcContainer->addChild(pcRow);
    FillRow(pcRow, m_vecRows[nIndex]);
    return pcCell;
}

// Lays out one row from bottom to top in drawing order. The icon is optional: when no holder can
// be created, the row is built without it.
void CPanelMoreGamesList::FillRow(eng::Node* pcRow, const SMoreGamesListUnit& cUnit)
{
    const CCustomUI* pcUI = CCustomUI::getInstance();
    const float w = m_sizeRowContent.width;
    const float h = m_sizeRowContent.height;

    if (CIconHolder* pcIcon = CIconHolder::createIconHolder(cUnit.m_strAppId.c_str(), cUnit.m_strIconAddress.c_str(), 0.0f)) {
        pcIcon->setPosition(D(54.0f), h * 0.5f);
        pcRow->addChild(pcIcon);
    }

    eng::Sprite* pcLine = eng::Sprite::createWithFrameName("leaderboard_dotted_lines.png");
    pcLine->setPosition(w * 0.5f, pcLine->contentSize().height * 0.5f);
    pcRow->addChild(pcLine);

    eng::Label* pcName = CCustomUI::CreateLabel(pcUI->m_fontListName, cUnit.m_strName);
    PlaceLeft(pcName, D(128.0f), h * 0.5f + D(24.0f));
    pcRow->addChild(pcName);

    const bool bInstalled = cUnit.m_bInstalled;
    eng::Label* pcCaption = CCustomUI::CreateLabel(bInstalled ? pcUI->m_fontSmallButtonBlue : pcUI->m_fontSmallButtonOrange,
                                                   CMessageData::Get(bInstalled ? MSG_ID_OPEN : MSG_ID_GET));
    eng::NineSlice* pcFrame = eng::NineSlice::createWithFrameName(
        bInstalled ? "ui_3parts_blue_small.png" : "ui_3parts_orange_small.png", pcUI->m_rectInsetsButtonSmall);
    // The frame follows the caption's width, with 12 units to spare at each end, so a longer
    // translation widens the button.
    pcFrame->setPreferredSize(eng::Size(pcCaption->contentSize().width + D(24.0f), D(41.0f)));
    // With a row height of 110 the frame's centre is at 55 - 20 = 35, so it spans 14.5 to 55.5,
    // below the name centred at 79.
    PlaceLeft(pcFrame, D(128.0f), h * 0.5f - D(20.0f));
    pcCaption->setPosition(pcFrame->contentSize().width * 0.5f, pcFrame->contentSize().height * 0.5f);
    pcFrame->addChild(pcCaption);
    pcRow->addChild(pcFrame);

    // The touch target is the whole row, stretched from a small sprite; the coloured frame is a
    // picture with no callback of its own.
    eng::Sprite* pcTouch = eng::Sprite::createWithFrameName("ui_dummy.png");
    RescaleNode(pcTouch, w, h);
    auto* pcItem = CMenuItemSpriteBounce::create(pcTouch, [this](eng::Node* pcSender) { MCB_Select(pcSender); }, 0.5f, 0.5f);
    pcItem->setContentSize(m_sizeRowContent);
    pcItem->setTag(cUnit.m_nIndex);
    pcItem->setPosition(w * 0.5f, h * 0.5f);
    eng::Menu* pcMenu = eng::Menu::create({pcItem});
    pcMenu->setPosition(0, 0);
    pcRow->addChild(pcMenu);
}

void CPanelMoreGamesList::MCB_Select(eng::Node* pSender)
{
    const int nIndex = pSender->tag();
    // Keeps the lookup inside m_vecRows for a sender whose tag is not a row index, such as a
    // negative one.
    if (nIndex < 0 || nIndex >= static_cast<int>(m_vecRows.size())) return;
    const SMoreGamesListUnit& cUnit = m_vecRows[nIndex];
    if (cUnit.m_bInstalled)
        ViralX::sharedViralX()->openApp(cUnit.m_strPackageId.c_str());
    else
        ViralX::sharedViralX()->openInAppSheet(cUnit.m_strPackageId.c_str());
}
