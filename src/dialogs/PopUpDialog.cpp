#include "dialogs/PopUpDialog.h"

#include "engine/actions/Actions.h"
#include "app/AppDefine.h"
#include "base/LayoutMetrics.h"
#include "engine/core/TouchOneByOneListener.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "ui/CaptionFit.h"
#include "ui/CustomAction.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"

void CPopUpDialog::RemoveSelf()
{
    runAction(eng::Sequence::create({eng::DelayTime::create(REMOVE_DELAY), eng::RemoveSelf::create()}));
}

bool CPopUpDialog::InitPopUp()
{
    if (!CGameLayer::init())
        return false;
    setContentSize(eng::Size(SCREEN_SIZE_WIDTH, SCREEN_SIZE_HEIGHT));

    eng::TouchOneByOneListener* pcListener = eng::TouchOneByOneListener::create();
    pcListener->setSwallowTouches(true);
    // Returning true claims the touch, and swallowing then keeps it from listeners further down.
    pcListener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    addEventListener(pcListener);

    addChild(eng::ColorLayer::create(eng::Color4B{0, 0, 0, DARKEN_LAYER_ALPHA}, SCREEN_SIZE_WIDTH, SCREEN_SIZE_HEIGHT));
    return true;
}

// The frame size passes through D() here, while CreateButtonFrame uses its size as given. Callers
// of this overload therefore pass unconverted values, and callers of CreateButtonFrame converted
// ones.
CMenuItemSpriteBounce* CPopUpDialog::CreateCaptionedButton(const char* pszCaption, bool bOrange,
                                                           const eng::Size& frameSize, const Callback& fnCallback)
{
    eng::NineSlice* pcFrame = CreateButtonFrame(bOrange, eng::Size(D(frameSize.width), D(frameSize.height)));
    eng::Label* pcCaption = CreateButtonCaption(pszCaption, bOrange);
    // The fixed frame sets the limit here, so the caption is adapted to it before the two are
    // joined.
    CCaptionFit::FitToFrame(pcCaption, pcFrame);
    return CreateCaptionedButton(pcCaption, pcFrame, fnCallback);
}

eng::Label* CPopUpDialog::CreateButtonCaption(const char* pszCaption, bool bOrange)
{
    CCustomUI* pcUI = CCustomUI::getInstance();
    return CCustomUI::CreateLabel(bOrange ? pcUI->m_fontButtonOrange : pcUI->m_fontButtonBlue, pszCaption);
}

eng::NineSlice* CPopUpDialog::CreateButtonFrame(bool bOrange, const eng::Size& size)
{
    eng::NineSlice* pcFrame = eng::NineSlice::createWithFrameName(bOrange ? "ui_3parts_orange.png" : "ui_3parts_blue.png",
                                                                  CCustomUI::getInstance()->m_rectInsetsButton);
    pcFrame->setPreferredSize(size);
    return pcFrame;
}

CMenuItemSpriteBounce* CPopUpDialog::CreateCaptionedButton(eng::Label* pcCaption, eng::NineSlice* pcFrame,
                                                           const Callback& fnCallback)
{
    // The item is created without a sprite because the caption and frame attached next are its
    // whole appearance.
    CMenuItemSpriteBounce* pcItem = CMenuItemSpriteBounce::create(nullptr, fnCallback, 0.75f, 1.0f);
    pcItem->AttachInfo(pcCaption, pcFrame);
    return pcItem;
}

// Both branches use the same two factors, 3 percent either side of 1, with each pair swapped.
// Buttons side by side should get different bMirror values, or they swing together.
void CPopUpDialog::StartWobble(eng::Node* pcNode, bool bMirror)
{
    if (bMirror)
        CCustomAction::StartEndlessPuddingAction(pcNode, 0.8f, 1.03f, 0.97f, 0.97f, 1.03f);
    else
        CCustomAction::StartEndlessPuddingAction(pcNode, 0.8f, 0.97f, 1.03f, 1.03f, 0.97f);
}

