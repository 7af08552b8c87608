#include "dialogs/PopUpDialogLeaderboard.h"

#include "dialogs/DialogClose.h"
#include "app/AppDataAccessHelper.h"
#include "base/LayoutMetrics.h"
#include "app/TransitionHelper.h"
#include "dialogs/PanelLeaderboardList.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "game/model/DailyChallenge.h"
#include "services/ScoreTableClient.h"
#include "text/MessageData.h"
#include "ui/CaptionFit.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"

namespace {
// The switch's halves, in design points on the panel. They sit in a row of their own below the
// white box: the panel is that row taller than the list alone needs, and what stands above the
// row is raised by it.
const float SWITCH_WIDTH = 200.0f;
const float SWITCH_HEIGHT = 60.0f;
const float SWITCH_OFFSET = 104.0f;
const float SWITCH_ROW = 70.0f;
const float SWITCH_Y = 44.0f;
const float PANEL_HEIGHT = 826.0f + SWITCH_ROW;
}  // namespace

CPopUpDialogLeaderboard* CPopUpDialogLeaderboard::create()
{
    auto* pcDialog = new CPopUpDialogLeaderboard();
    if (pcDialog->Init()) {
        pcDialog->autorelease();
        return pcDialog;
    }
    pcDialog->release();
    return nullptr;
}

bool CPopUpDialogLeaderboard::Init()
{
    if (!InitPopUp()) return false;
    const CCustomUI* pcUI = CCustomUI::getInstance();
    const eng::Size size = contentSize();

    const eng::Size sizePanel(D(560.0f), D(PANEL_HEIGHT));
    eng::NineSlice* pcPanel = eng::NineSlice::createWithFrameName("ui_9parts_bg.png", pcUI->m_rectInsetsPanelBg);
    pcPanel->setPreferredSize(sizePanel);
    pcPanel->setPosition(size.width / 2.0f, size.height / 2.0f);
    addChild(pcPanel);

    eng::NineSlice* pcWhiteBox =
        eng::NineSlice::createWithFrameName("ui_9parts_whitebox.png", pcUI->m_rectInsetsWhiteBox);
    pcWhiteBox->setPreferredSize(eng::Size(D(480.0f), D(686.0f)));
    pcWhiteBox->setPosition(D(280.0f), D(388.0f + SWITCH_ROW));
    pcPanel->addChild(pcWhiteBox);

    eng::Menu* pcMenu = eng::Menu::create();
    pcMenu->setPosition(0.0f, 0.0f);
    CMenuItemSpriteBounce* pcClose = CMenuItemSpriteBounce::create(
        eng::Sprite::createWithFrameName("ui_button_close.png"), [this](eng::Node* pSender) { MCB_Close(pSender); },
        0.75f, 1.0f);
    pcClose->setPosition(D(560.0f - 36.0f), D(PANEL_HEIGHT - 36.0f));
    pcMenu->addChild(pcClose);

    if (eng::Label* pcTitle = CCustomUI::CreateLabel(pcUI->m_fontDialogTitle, CMessageData::Get(MSG_ID_LEADERBOARD))) {
        pcTitle->setPosition(D(280.0f), D(PANEL_HEIGHT - 48.0f));
        pcPanel->addChild(pcTitle);
        // The title shares its row with the close button and keeps clear of it.
        const float fCloseLeft = pcClose->position().x - pcClose->contentSize().width * 0.5f;
        CCaptionFit::FitToWidth(pcTitle, 2.0f * (fCloseLeft - D(280.0f)) - D(CCaptionFit::BUTTON_MARGIN));
    }
    AddSwitch(pcMenu, SWITCH_TODAY);
    AddSwitch(pcMenu, SWITCH_ALL_TIME);
    pcPanel->addChild(pcMenu);

    m_pcPanel = pcPanel;
    ShowTable(false);
    return m_pcList != nullptr;
}

// The two halves of the switch share the row under the list; the table shown is orange.
void CPopUpDialogLeaderboard::AddSwitch(eng::Node* pcMenu, ESwitch eSwitch)
{
    const bool bToday = eSwitch == SWITCH_TODAY;
    CMenuItemSpriteBounce* pcItem = CMenuItemSpriteBounce::create(
        nullptr, [this, bToday](eng::Node* pSender) { bToday ? MCB_ShowToday(pSender) : MCB_ShowAllTime(pSender); },
        0.75f, 1.0f);
    pcItem->setPosition(D(280.0f + (bToday ? -SWITCH_OFFSET : SWITCH_OFFSET)), D(SWITCH_Y));
    m_pcSwitches[eSwitch] = pcItem;
    pcMenu->addChild(pcItem);
}

void CPopUpDialogLeaderboard::DisplaySwitches()
{
    const CCustomUI* pcUI = CCustomUI::getInstance();
    for (int i = 0; i < SWITCH_COUNT; ++i) {
        const bool bShown = (i == SWITCH_TODAY) == m_bToday;
        eng::NineSlice* pcFrame = eng::NineSlice::createWithFrameName(
            bShown ? "ui_3parts_orange.png" : "ui_3parts_blue.png", pcUI->m_rectInsetsButton);
        pcFrame->setPreferredSize(eng::Size(D(SWITCH_WIDTH), D(SWITCH_HEIGHT)));
        eng::Label* pcCaption = CCustomUI::CreateLabel(
            bShown ? pcUI->m_fontButtonOrange : pcUI->m_fontButtonBlue,
            CMessageData::Get(i == SWITCH_TODAY ? MSG_ID_LEADERBOARD_TODAY : MSG_ID_LEADERBOARD_ALL_TIME));
        CCaptionFit::FitToFrame(pcCaption, pcFrame);
        m_pcSwitches[i]->AttachInfo(pcCaption, pcFrame);
    }
}

void CPopUpDialogLeaderboard::ShowTable(bool bToday)
{
    m_bToday = bToday;
    CAppDataAccessHelper::m_pcScoreTableClient->SetLeaderboardDay(bToday ? CDailyChallenge::Today()
                                                                         : CDailyChallenge::NO_DAY);
    DisplaySwitches();
    if (m_pcList != nullptr)
        m_pcList->removeFromParent();
    m_pcList = CPanelLeaderboardList::create();
    if (!m_pcList)
        return;
    const eng::Size sizeList = m_pcList->contentSize();
    m_pcList->setPosition(D(280.0f) - sizeList.width / 2.0f,
                          D(413.0f + SWITCH_ROW) - sizeList.height / 2.0f - D(24.0f));
    m_pcPanel->addChild(m_pcList);
}

void CPopUpDialogLeaderboard::MCB_ShowToday(eng::Node*)
{
    if (m_bToday)
        return;
    ShowTable(true);
    CTransitionHelper::getInstance()->AudioSFXPlay("sfx_ui.wav", false);
}

void CPopUpDialogLeaderboard::MCB_ShowAllTime(eng::Node*)
{
    if (!m_bToday)
        return;
    ShowTable(false);
    CTransitionHelper::getInstance()->AudioSFXPlay("sfx_ui.wav", false);
}

void CPopUpDialogLeaderboard::onEnter()
{
    CPopUpDialog::onEnter();
    CAppDataAccessHelper::m_pcScoreTableClient->SetLeaderboardFetchedHandler([this] { FetchingDone(); });
}

// The stage may end after the game object has gone (the program's end with the dialog open).
void CPopUpDialogLeaderboard::onExit()
{
    if (CScoreTableClient* pcScoreTable = CAppDataAccessHelper::m_pcScoreTableClient)
        pcScoreTable->SetLeaderboardFetchedHandler(nullptr);
    CPopUpDialog::onExit();
}

void CPopUpDialogLeaderboard::FetchingDone()
{
    m_pcList->FetchingDone();
}

void CPopUpDialogLeaderboard::MCB_Close(eng::Node*)
{
    CloseDialog(this);
}

// MCB_Close ignores its sender, so null will do.
void CPopUpDialogLeaderboard::OnKeyBack()
{
    MCB_Close(nullptr);
}
