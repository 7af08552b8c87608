#include "ui/SaveFailedNotice.h"

#include <algorithm>

#include "base/LayoutMetrics.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "text/MessageData.h"
#include "ui/CustomUI.h"

bool CSaveFailedNotice::Display(eng::Node* pcParent)
{
    if (!pcParent)
        return false;
    eng::Label* pcText = CCustomUI::CreateLabel(CCustomUI::getInstance()->m_fontSmallNote,
                                                CMessageData::Get(MSG_ID_SAVE_FAILED));
    if (!pcText)
        return false;
    pcText->setTextColor({255, 255, 255, 255});
    pcText->setMaxLineWidth(D(560));
    pcText->setAlignment(eng::TextHAlignment::Center);
    const float fHeight = std::max(D(72), pcText->contentSize().height + D(28));
    eng::ColorLayer* pcBand = eng::ColorLayer::create({0, 0, 0, 200}, SCREEN_SIZE_WIDTH, fHeight);
    pcBand->setPosition({0, DESIGN_PIVOT_TOP - D(104) - fHeight});  // just below the HUD bar
    pcText->setPosition({SCREEN_SIZE_WIDTH / 2, fHeight / 2});
    pcBand->addChild(pcText);
    pcBand->setCascadeOpacityEnabled(true);
    pcBand->runAction(eng::Sequence::create(
        {eng::DelayTime::create(SHOWN_TIME), eng::FadeOut::create(FADE_TIME), eng::RemoveSelf::create()}));
    pcParent->addChild(pcBand, NOTICE_TAG, NOTICE_TAG);
    return true;
}
