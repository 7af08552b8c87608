#include "dialogs/PopUpDialogMoreGames.h"

#include "dialogs/DialogClose.h"
#include "app/AppDefine.h"
#include "base/LayoutMetrics.h"
#include "dialogs/PanelMoreGamesList.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "services/CrossPromotion.h"
#include "text/MessageData.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"
#include "ui/TouchBlockerNode.h"

namespace {
// A length of d design units on screen.
}  // namespace

CPopUpDialogMoreGames* CPopUpDialogMoreGames::create()
{
    auto* pcDialog = new CPopUpDialogMoreGames();
    if (!pcDialog->init()) {
        pcDialog->release();
        return nullptr;
    }
    pcDialog->autorelease();
    return pcDialog;
}

bool CPopUpDialogMoreGames::init()
{
    if (!CGameLayer::init()) return false;
    const CCustomUI* pcUI = CCustomUI::getInstance();
    // Goes in first, beneath the dialog's own controls, so that they can still be reached while
    // the scene behind is shut off.
    addChild(CTouchBlockerNode::create());
    addChild(eng::ColorLayer::create(eng::Color4B(0, 0, 0, DARKEN_LAYER_ALPHA)));

    eng::NineSlice* pcPanel = eng::NineSlice::createWithFrameName("ui_9parts_bg.png", pcUI->m_rectInsetsPanelBg);
    pcPanel->setPreferredSize(eng::Size(D(560.0f), D(826.0f)));
    pcPanel->setPosition(contentSize().width * 0.5f, contentSize().height * 0.5f);
    addChild(pcPanel);

    eng::NineSlice* pcWhiteBox = eng::NineSlice::createWithFrameName("ui_9parts_whitebox.png", pcUI->m_rectInsetsWhiteBox);
    pcWhiteBox->setPreferredSize(eng::Size(D(480.0f), D(686.0f)));
    pcWhiteBox->setPosition(D(280.0f), D(388.0f));
    pcPanel->addChild(pcWhiteBox);

    eng::Label* pcTitle = CCustomUI::CreateLabel(pcUI->m_fontDialogTitle, CMessageData::Get(MSG_ID_MORE_GAMES));
    pcTitle->setPosition(D(280.0f), D(778.0f));
    pcPanel->addChild(pcTitle);

    auto* pcClose = CMenuItemSpriteBounce::create(eng::Sprite::createWithFrameName("ui_button_close.png"),
                                                  [this](eng::Node* pcSender) { MCB_Close(pcSender); }, 0.75f, 1.0f);
    // 36 units in from the right and top edges of the panel: 560 - 36 = 524 and 826 - 36 = 790.
    pcClose->setPosition(D(524.0f), D(790.0f));
    eng::Menu* pcMenu = eng::Menu::create({pcClose});
    pcMenu->setPosition(0, 0);
    pcPanel->addChild(pcMenu);

    m_pcList = CPanelMoreGamesList::create();
    // A missing list fails the dialog, which lets FetchingDone use m_pcList without a check.
    if (!m_pcList) return false;
    const eng::Size list = m_pcList->contentSize();
    // The list is 431 by 672, so it spans 64.5 to 495.5 across and 53 to 725 upwards. That lies
    // inside the white box, which spans 40 to 520 and 45 to 731.
    m_pcList->setPosition(D(280.0f) - list.width * 0.5f, D(413.0f) - list.height * 0.5f - D(24.0f));
    pcPanel->addChild(m_pcList);
    return true;
}

void CPopUpDialogMoreGames::FetchingDone() { m_pcList->FetchingDone(); }

void CPopUpDialogMoreGames::FetchingFailed()
{
    m_pcList->FetchingFailed();
}

void CPopUpDialogMoreGames::MCB_Close(eng::Node*) { CloseDialog(this); }

// Takes the same path as the close button, which makes no use of the sender.
void CPopUpDialogMoreGames::OnKeyBack() { MCB_Close(nullptr); }

void CPopUpDialogMoreGames::onEnter()
{
    CGameLayer::onEnter();
    CCrossPromotion::SetMoreGamesFetchedHandler([this](bool bStored) {
        if (bStored)
            FetchingDone();
        else
            FetchingFailed();
    });
}

void CPopUpDialogMoreGames::onExit()
{
    CCrossPromotion::SetMoreGamesFetchedHandler(nullptr);
    CGameLayer::onExit();
}
