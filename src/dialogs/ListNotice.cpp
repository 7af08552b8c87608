#include "dialogs/ListNotice.h"

#include "base/LayoutMetrics.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSlice.h"
#include "text/MessageData.h"
#include "ui/CaptionFit.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"

namespace {
const float BUTTON_HEIGHT = 41.0f;  // design points, as the rows' buttons
const float BUTTON_PADDING = 24.0f;
const float GAP = 28.0f;
}  // namespace

eng::Node* CreateListNotice(const char* pszText, float fWidth, const std::function<void()>& fnTryAgain)
{
    const CCustomUI* pcUI = CCustomUI::getInstance();
    eng::Node* pcNotice = eng::Node::create();
    pcNotice->setAnchorPoint(eng::Vec2(0.5f, 0.5f));

    eng::Label* pcText = CCustomUI::CreateLabel(pcUI->m_fontListName, pszText);
    pcText->setAlignment(eng::TextHAlignment::Center);
    pcText->setMaxLineWidth(fWidth);
    // A single word longer than the line shrinks instead of running out of the list.
    CCaptionFit::FitToWidth(pcText, fWidth);
    const eng::Size sizeText = pcText->contentSize();

    CMenuItemSpriteBounce* pcButton = nullptr;
    float fButtonHeight = 0.0f;
    if (fnTryAgain) {
        eng::Label* pcCaption = CCustomUI::CreateLabel(pcUI->m_fontSmallButtonBlue,
                                                       CMessageData::Get(MSG_ID_TRY_AGAIN));
        CCaptionFit::FitToWidth(pcCaption, fWidth - D(BUTTON_PADDING));
        eng::NineSlice* pcFrame = eng::NineSlice::createWithFrameName("ui_3parts_blue_small.png",
                                                                      pcUI->m_rectInsetsButtonSmall);
        pcFrame->setPreferredSize(eng::Size(pcCaption->contentSize().width + D(BUTTON_PADDING), D(BUTTON_HEIGHT)));
        pcButton = CMenuItemSpriteBounce::create(
            nullptr, [fnTryAgain](eng::Node*) { fnTryAgain(); }, 0.75f, 1.0f);
        pcButton->AttachInfo(pcCaption, pcFrame);
        fButtonHeight = D(GAP) + pcFrame->contentSize().height;
    }

    const float fHeight = sizeText.height + fButtonHeight;
    pcNotice->setContentSize(eng::Size(fWidth, fHeight));
    pcText->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    pcText->setPosition(fWidth * 0.5f, fHeight);
    pcNotice->addChild(pcText);
    if (pcButton) {
        pcButton->setPosition(fWidth * 0.5f, (fButtonHeight - D(GAP)) * 0.5f);
        eng::Menu* pcMenu = eng::Menu::create({pcButton});
        pcMenu->setPosition(0.0f, 0.0f);
        pcNotice->addChild(pcMenu);
    }
    return pcNotice;
}
