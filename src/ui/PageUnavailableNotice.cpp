#include "ui/PageUnavailableNotice.h"

#include <algorithm>

#include "base/LayoutMetrics.h"
#include "app/TransitionHelper.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/ColorLayer.h"
#include "text/MessageData.h"
#include "ui/CaptionFit.h"
#include "ui/CustomUI.h"

namespace {
// In design points: the strip's height and its centre above the bottom of the design area.
const float STRIP_HEIGHT = 80.0f;
const float STRIP_Y = 450.0f;
const float TEXT_MARGIN = 40.0f;
const unsigned char STRIP_OPACITY = 200;
const float SHOWN_SECONDS = 2.0f;
const float FADE_SECONDS = 0.4f;
// Above every dialog on the screen layer.
const int NOTICE_Z_ORDER = 1000;
}  // namespace

void CPageUnavailableNotice::Display()
{
    CTransitionHelper* pcTransition = CTransitionHelper::getInstance();
    eng::Node* pcScreen = pcTransition ? pcTransition->GetCurrentSceneChild() : nullptr;
    if (!pcScreen)
        return;
    if (eng::Node* pcOld = pcScreen->childByTag(TAG))
        pcOld->removeFromParent();

    const float fWidth = SCREEN_SIZE_WIDTH;
    // The strip and the text side by side in one node that fades as a whole (a colour layer would
    // tint its children with its own colour).
    eng::Node* pcNotice = eng::Node::create();
    pcNotice->setCascadeOpacityEnabled(true);
    pcNotice->setPosition(0.0f, DESIGN_PIVOT_BOTTOM + D(STRIP_Y - STRIP_HEIGHT * 0.5f));
    pcNotice->addChild(eng::ColorLayer::create(eng::Color4B{0, 0, 0, STRIP_OPACITY}, fWidth, D(STRIP_HEIGHT)));
    eng::Label* pcText = CCustomUI::CreateLabel(CCustomUI::getInstance()->m_fontButtonOrange,
                                                CMessageData::Get(MSG_ID_PAGE_UNAVAILABLE));
    CCaptionFit::FitToWidth(pcText, std::min(fWidth, D(640.0f)) - D(TEXT_MARGIN));
    pcText->setPosition(fWidth * 0.5f, D(STRIP_HEIGHT * 0.5f));
    pcNotice->addChild(pcText);
    pcScreen->addChild(pcNotice, NOTICE_Z_ORDER, TAG);
    pcNotice->runAction(eng::Sequence::create(
        {eng::DelayTime::create(SHOWN_SECONDS), eng::FadeOut::create(FADE_SECONDS), eng::RemoveSelf::create()}));
}
