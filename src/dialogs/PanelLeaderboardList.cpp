#include "dialogs/PanelLeaderboardList.h"

#include <cstdio>

#include "app/AppDataAccessHelper.h"
#include "base/LayoutMetrics.h"
#include "dialogs/ListNotice.h"
#include "dialogs/Spinner.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TableViewCell.h"
#include "engine/text/Utf8.h"
#include "services/ScoreTableClient.h"
#include "storage/CommonUserData.h"
#include "text/MessageData.h"
#include "ui/CaptionFit.h"
#include "ui/CustomUI.h"
#include "ui/PlayerNameText.h"

namespace {

constexpr const char* BUILD_CONTENT_KEY = "BuildContent";
constexpr const char* TIMEOUT_KEY = "WaitTimeout";
constexpr const char* ELLIPSIS = "\xE2\x80\xA6";

// Takes the pointer by reference so that the caller's member itself becomes null, which makes a
// second call harmless.
template <class T>
void RemoveIfPresent(T*& pcNode)
{
    if (pcNode) pcNode->removeFromParent();
    pcNode = nullptr;
}

// A label of the text, added to the container with its anchor at the given point.
eng::Label* AddLabel(eng::Node* pcParent, const eng::TextStyle& font, const std::string& strText, float fX, float fY,
                     const eng::Vec2& anchor)
{
    eng::Label* pcLabel = CCustomUI::CreateLabel(font, strText);
    if (!pcLabel) return nullptr;
    pcLabel->setAnchorPoint(anchor);
    pcLabel->setPosition(fX, fY);
    pcParent->addChild(pcLabel);
    return pcLabel;
}

}  // namespace

CPanelLeaderboardList* CPanelLeaderboardList::create()
{
    auto* pcList = new CPanelLeaderboardList();
    if (pcList->Init()) {
        pcList->autorelease();
        return pcList;
    }
    pcList->release();
    return nullptr;
}

bool CPanelLeaderboardList::Init()
{
    if (!eng::Layer::init()) return false;
    m_pcCommonUserData = CAppDataAccessHelper::m_pcCommonUserData;
    m_sizeCell = eng::Size(D(391.0f), D(112.0f));
    // Six rows are in view at a time, 6 x 112 = 672 design points high.
    m_sizeView = eng::Size(m_sizeCell.width, m_sizeCell.height * 6.0f);
    m_sizeRowContent = eng::Size(D(387.0f), D(110.0f));
    m_ptHighlightCentre = eng::Vec2(m_sizeCell.width / 2.0f, m_sizeCell.height / 2.0f + D(1.0f));
    setContentSize(eng::Size(m_sizeView.width + D(40.0f), m_sizeView.height));
    BuildContent(0.0f);
    return true;
}

void CPanelLeaderboardList::onExit()
{
    unschedule(BUILD_CONTENT_KEY);
    unschedule(TIMEOUT_KEY);
    eng::Layer::onExit();
}

void CPanelLeaderboardList::RemoveContent()
{
    unschedule(TIMEOUT_KEY);
    RemoveIfPresent(m_pcWaitingBackground);
    RemoveIfPresent(m_pcNotice);
    RemoveIfPresent(m_pcTable);
    RemoveIfPresent(m_pcMenu);
    m_pcMenu = eng::Menu::create();
    m_pcMenu->setPosition(0.0f, 0.0f);
    addChild(m_pcMenu);
}

void CPanelLeaderboardList::BuildContent(float)
{
    RemoveContent();
    if (m_bFetching) {
        DisplayRefreshing(0.0f);
        return;
    }
    BuildListUnits();
    if (m_vecRows.empty()) {
        DisplayNoScores();
        return;
    }
    m_pcTable = eng::TableView::create(this, eng::Size(m_sizeView.width + D(40.0f), m_sizeView.height));
    m_pcTable->setDelegate(this);
    m_pcTable->setVerticalFillOrder(eng::TableView::FillOrder::TopDown);
    m_pcTable->reloadData();
    m_pcTable->scrollToTop();
    addChild(m_pcTable);
}

void CPanelLeaderboardList::DisplayRefreshing(float)
{
    RemoveContent();
    m_bFetching = true;
    m_pcWaitingBackground = CreateSpinner();
    m_pcWaitingBackground->setPosition(contentSize().width / 2.0f, contentSize().height / 2.0f);
    addChild(m_pcWaitingBackground);
    // The host keeps asking after a failure; the player is told once the wait grows long, and a
    // fetch that succeeds later still fills the list.
    scheduleOnce([this](float) { DisplayUnreachable(); }, WAIT_TIMEOUT, TIMEOUT_KEY);

    CAppDataAccessHelper::m_pcScoreTableClient->ParseFetchLeaderboard();
}

void CPanelLeaderboardList::DisplayUnreachable()
{
    RemoveContent();
    // The button's own touch finishes before the notice goes.
    m_pcNotice = CreateListNotice(CMessageData::Get(MSG_ID_LEADERBOARD_UNREACHABLE), D(LIST_NOTICE_WIDTH), [this] {
        scheduleOnce([this](float fDelta) { DisplayRefreshing(fDelta); }, 0.0f, BUILD_CONTENT_KEY);
    });
    m_pcNotice->setPosition(contentSize().width / 2.0f, contentSize().height / 2.0f);
    addChild(m_pcNotice);
}

void CPanelLeaderboardList::DisplayNoScores()
{
    m_pcNotice = CreateListNotice(CMessageData::Get(MSG_ID_NO_SCORES_YET), D(LIST_NOTICE_WIDTH), nullptr);
    m_pcNotice->setPosition(contentSize().width / 2.0f, contentSize().height / 2.0f);
    addChild(m_pcNotice);
}

void CPanelLeaderboardList::FetchingDone()
{
    m_bFetching = false;
    // The build waits for the scheduler instead of running inside the caller. The flag is cleared
    // first, because BuildContent would otherwise start another fetch.
    scheduleOnce([this](float fDelta) { BuildContent(fDelta); }, 0.0f, BUILD_CONTENT_KEY);
}

// Ranks follow the order of the fetched entries: nothing is sorted here, and equal scores still
// get different ranks. Names are cleaned and cut once per build, not each time a cell is filled,
// because cutting measures text repeatedly.
void CPanelLeaderboardList::BuildListUnits()
{
    m_vecRows.clear();
    const float fNameWidth = D(NAME_WIDTH);
    int32_t nRank = 1;
    for (const SLeaderboardUnit& entry : m_pcCommonUserData->m_vecLeaderboard) {
        m_vecRows.push_back(
            {nRank++, entry.m_strObjectId, CleanPlayerName(entry.m_strPlayerName, fNameWidth), entry.m_nScore});
    }
}

std::string CPanelLeaderboardList::CleanPlayerName(const std::string& strName, float fMaxWidth)
{
    // Only the start of a long name can show: what is past it is never decoded or measured.
    const std::string strStart = strName.substr(0, SHOWN_CHARACTERS_MAX * 4);
    std::u32string strKept;
    for (char32_t c : eng::utf8ToUtf32(strStart)) {
        if (strKept.size() > SHOWN_CHARACTERS_MAX)
            break;
        if (CPlayerNameText::IsAllowed(c))
            strKept += c;
    }
    const std::string strClean = eng::utf32ToUtf8(strKept);
    if (CPlayerNameText::IsBlank(strClean))
        return CMessageData::Get(MSG_ID_NAME_PLACEHOLDER);
    // Every name the field allows shows whole (its row shrinks the font to fit).
    if (strKept.size() <= NAME_CHARACTERS_MAX)
        return strClean;
    auto Prefix = [&strKept](size_t nLength) { return eng::utf32ToUtf8(strKept.substr(0, nLength)); };
    eng::Label* pcMeasure = CCustomUI::CreateLabel(CCustomUI::getInstance()->m_fontListName, strClean);
    if (!pcMeasure || pcMeasure->contentSize().width <= fMaxWidth) return strClean;
    // The longest start of the name that fits with the ellipsis.
    size_t nFits = 0;
    size_t nTooLong = strKept.size();
    while (nTooLong - nFits > 1) {
        const size_t nMiddle = (nFits + nTooLong) / 2;
        pcMeasure->setString(Prefix(nMiddle) + ELLIPSIS);
        (pcMeasure->contentSize().width <= fMaxWidth ? nFits : nTooLong) = nMiddle;
    }
    return Prefix(nFits) + ELLIPSIS;
}

size_t CPanelLeaderboardList::numberOfCells(eng::TableView*)
{
    return m_vecRows.size();
}

// Each cell is 40 points wider than the row, the same width as the table, leaving 20 on either
// side for the highlight to spread into.
eng::Size CPanelLeaderboardList::cellSizeForIndex(eng::TableView*, size_t)
{
    return eng::Size(m_sizeCell.width + D(40.0f), m_sizeCell.height);
}

eng::TableViewCell* CPanelLeaderboardList::cellAtIndex(eng::TableView* pTable, size_t nIndex)
{
    eng::TableViewCell* pcCell = pTable->dequeueCell();
    if (pcCell) {
        // A reused cell still holds the content of its former row, which would otherwise show
        // through the new one.
        pcCell->removeChildByTag(CELL_CONTENT_TAG);
    } else {
        pcCell = eng::TableViewCell::create();
    }
    eng::Node* pcContainer = eng::Node::create();
    pcContainer->setContentSize(m_sizeCell);
    pcContainer->setPosition(D(20.0f), 0.0f);
    pcCell->addChild(pcContainer, 0, CELL_CONTENT_TAG);
    FillCell(pcContainer, m_vecRows[nIndex]);
    return pcCell;
}

void CPanelLeaderboardList::FillCell(eng::Node* pcContainer, const SLeaderboardListUnit& unit) const
{
    const CCustomUI* pcUI = CCustomUI::getInstance();
    eng::Node* pcArea = eng::Node::create();
    pcArea->setContentSize(m_sizeRowContent);
    pcContainer->addChild(pcArea);

    eng::Sprite* pcLine = eng::Sprite::createWithFrameName("leaderboard_dotted_lines.png");
    pcLine->setPosition(m_sizeRowContent.width / 2.0f, pcLine->contentSize().height / 2.0f);
    pcContainer->addChild(pcLine);

    const std::string strOwnId = CAppDataAccessHelper::m_pcScoreTableClient->GetLeaderboardOwnObjectId();
    if (!unit.m_strObjectId.empty() && unit.m_strObjectId == strOwnId) {
        eng::NineSlice* pcHighlight = eng::NineSlice::createWithFrameName("ui_9parts_bg.png", pcUI->m_rectInsetsPanelBg);
        pcHighlight->setPreferredSize(eng::Size(m_sizeRowContent.width + D(40.0f), m_sizeCell.height));
        pcHighlight->setPosition(m_ptHighlightCentre.x, m_ptHighlightCentre.y - D(8.0f));
        pcContainer->addChild(pcHighlight);
    }

    const float fMiddle = m_sizeRowContent.height / 2.0f;
    char szRank[16];
    if (unit.m_nRank >= 1 && unit.m_nRank <= 3) {
        char szMedal[32];
        std::snprintf(szMedal, sizeof szMedal, "leaderboard_0%d.png", static_cast<int>(unit.m_nRank));
        eng::Sprite* pcMedal = eng::Sprite::createWithFrameName(szMedal);
        pcMedal->setPosition(D(48.0f), fMiddle);
        pcContainer->addChild(pcMedal);
        std::snprintf(szRank, sizeof szRank, "%02d", static_cast<int>(unit.m_nRank));
    } else {
        std::snprintf(szRank, sizeof szRank, "%02d.", static_cast<int>(unit.m_nRank));
    }
    AddLabel(pcContainer, pcUI->m_fontListRank, szRank, D(48.0f), fMiddle - D(10.0f), eng::Vec2(0.5f, 0.5f));
    eng::Label* pcName = AddLabel(pcContainer, pcUI->m_fontListName, unit.m_strPlayerName, D(128.0f),
                                  fMiddle + D(16.0f), eng::Vec2(0.0f, 0.5f));
    CCaptionFit::FitToWidth(pcName, D(NAME_WIDTH));
    AddLabel(pcContainer, pcUI->m_fontListScore, std::to_string(unit.m_nScore), D(128.0f), fMiddle - D(16.0f),
             eng::Vec2(0.0f, 0.5f));
}
