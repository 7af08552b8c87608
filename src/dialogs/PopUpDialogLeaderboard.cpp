/*
 * Assembles the leaderboard panel and passes the end of a fetch on to the list inside it. Init
 * builds from back to front: panel, white box, close button, title, list. The close button is
 * placed before the title because the title's permitted width is worked out from it. A dialog
 * returned by create has a list, and FetchingDone relies on that.
 */
#include "dialogs/PopUpDialogLeaderboard.h"

#include "dialogs/DialogClose.h"
#include "app/LayoutMetrics.h"
#include "dialogs/PanelLeaderboardList.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "text/MessageData.h"
#include "ui/CaptionFit.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"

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

    const eng::Size sizePanel(D(560.0f), D(826.0f));
    eng::NineSlice* pcPanel = eng::NineSlice::createWithFrameName("ui_9parts_bg.png", pcUI->m_rectInsetsPanelBg);
    pcPanel->setPreferredSize(sizePanel);
    pcPanel->setPosition(size.width / 2.0f, size.height / 2.0f);
    addChild(pcPanel);

    eng::NineSlice* pcWhiteBox =
        eng::NineSlice::createWithFrameName("ui_9parts_whitebox.png", pcUI->m_rectInsetsWhiteBox);
    pcWhiteBox->setPreferredSize(eng::Size(D(480.0f), D(686.0f)));
    // In the panel of 560 by 826, the box spans 40 to 520 across and 45 to 731 upwards, which
    // leaves the title row free above it.
    pcWhiteBox->setPosition(D(280.0f), D(388.0f));
    pcPanel->addChild(pcWhiteBox);

    eng::Menu* pcMenu = eng::Menu::create();
    // With the menu at the panel's origin, the close button's position is in the same coordinates
    // as the title's, as the width calculation below needs.
    pcMenu->setPosition(0.0f, 0.0f);
    CMenuItemSpriteBounce* pcClose = CMenuItemSpriteBounce::create(
        eng::Sprite::createWithFrameName("ui_button_close.png"), [this](eng::Node* pSender) { MCB_Close(pSender); },
        0.75f, 1.0f);
    pcClose->setPosition(D(560.0f - 36.0f), D(826.0f - 36.0f));
    pcMenu->addChild(pcClose);

    if (eng::Label* pcTitle = CCustomUI::CreateLabel(pcUI->m_fontDialogTitle, CMessageData::Get(MSG_ID_LEADERBOARD))) {
        pcTitle->setPosition(D(280.0f), D(826.0f - 48.0f));
        pcPanel->addChild(pcTitle);
        // The title shares its row with the close button and keeps clear of it.
        const float fCloseLeft = pcClose->position().x - pcClose->contentSize().width * 0.5f;
        // The title is centred, so it may reach equally far both ways: twice the distance from the
        // middle to the button's left edge, less a margin. With a button 72 wide, the edge would
        // be at 524 - 36 = 488 and the title would get 2 * 208 = 416 less the margin.
        CCaptionFit::FitToWidth(pcTitle, 2.0f * (fCloseLeft - D(280.0f)) - D(CCaptionFit::BUTTON_MARGIN));
    }
    pcPanel->addChild(pcMenu);

    m_pcList = CPanelLeaderboardList::create();
    // Without a list the whole dialog fails and create returns null, so later code uses m_pcList
    // unchecked.
    if (!m_pcList) return false;
    const eng::Size sizeList = m_pcList->contentSize();
    // Subtracting half the list's size centres it at x 280 and y 413 - 24 = 389, one unit above
    // the centre of the white box.
    m_pcList->setPosition(D(280.0f) - sizeList.width / 2.0f, D(413.0f) - sizeList.height / 2.0f - D(24.0f));
    pcPanel->addChild(m_pcList);
    return true;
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
