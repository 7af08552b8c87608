#include "dialogs/PopUpDialogSetting.h"
#include "base/LayoutMetrics.h"
#include "engine/base/Context.h"

#include "app/AppDataAccessHelper.h"
#include "dialogs/DialogClose.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "services/AnalyticsX.h"
#include "services/ViralX.h"
#include "storage/CommonUserData.h"
#include "text/MessageData.h"
#include "ui/CaptionFit.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"

namespace {
// The panel, in design points; row k is the point (W / 2, H - k) of the panel.
const float PANEL_WIDTH = 480.0f;
// Rows count downwards while y counts upwards, so row 48 is at y 866 - 48 = 818.
const float PANEL_HEIGHT = 866.0f;
const float WHITE_BOX_WIDTH = 400.0f;
const float WHITE_BOX_HEIGHT = 726.0f;
// The box's centre: with a height of 726 it spans 46 to 772. The title at y 818 is therefore above
// it and the sound heading, row 128 at y 738, inside.
const float WHITE_BOX_Y = 409.0f;
// Room for a text line on the panel: the white box less a margin either side.
const float TEXT_ROOM = WHITE_BOX_WIDTH - 20.0f;
// The privacy-policy frame is its caption's width plus this.
const float POLICY_FRAME_PADDING = 24.0f;
const float BUTTON_HEIGHT = 65.0f;
// The two choice buttons stand 82 either side of the middle, so each reaches from 13 to 151 away
// from it and the gap between them is 26.
const float CHOICE_WIDTH = 138.0f;
// The volume while effects are on; SaveSfx multiplies it by the setting, 1 or 0.
const float EFFECTS_VOLUME = 0.6f;
// A hex escape takes in every hex digit that follows it, so the space after the first one also
// ends that escape.
const char* const FOOTER_TEXT = "\xC2\xB7 Wobbleparade \xC2\xB7";

// The credit names shown, one a row from row 338 down, 36 points apart.
const MSG_ID CREDIT_IDS[] = {MSG_ID_CREDIT_01, MSG_ID_CREDIT_02, MSG_ID_CREDIT_03, MSG_ID_CREDIT_04, MSG_ID_CREDIT_05,
                             MSG_ID_CREDIT_06, MSG_ID_CREDIT_07, MSG_ID_CREDIT_08, MSG_ID_CREDIT_09, MSG_ID_CREDIT_11};
// Ten names fill rows 338 to 338 + 9 * 36 = 662, the last at y 204. An eleventh would be at y 168,
// close above the policy button, whose top edge is at 124 + 32.5 = 156.5.
const float FIRST_CREDIT_ROW = 338.0f;
const float CREDIT_ROW_STEP = 36.0f;
}  // namespace

CPopUpDialogSetting* CPopUpDialogSetting::create()
{
    auto* pDialog = new CPopUpDialogSetting();
    if (!pDialog->init()) {
        pDialog->release();
        return nullptr;
    }
    pDialog->autorelease();
    return pDialog;
}

bool CPopUpDialogSetting::init()
{
    if (!InitPopUp())
        return false;
    CCustomUI* pcUI = CCustomUI::getInstance();
    m_pcPanel = eng::NineSlice::createWithFrameName("ui_9parts_bg.png", pcUI->m_rectInsetsPanelBg);
    m_pcPanel->setPreferredSize(eng::Size(D(PANEL_WIDTH), D(PANEL_HEIGHT)));
    m_pcPanel->setPosition(contentSize().width * 0.5f, contentSize().height * 0.5f);
    addChild(m_pcPanel);

    eng::NineSlice* pcWhiteBox = eng::NineSlice::createWithFrameName("ui_9parts_whitebox.png", pcUI->m_rectInsetsWhiteBox);
    pcWhiteBox->setPreferredSize(eng::Size(D(WHITE_BOX_WIDTH), D(WHITE_BOX_HEIGHT)));
    pcWhiteBox->setPosition(D(PANEL_WIDTH * 0.5f), D(WHITE_BOX_Y));
    m_pcPanel->addChild(pcWhiteBox);

    AddLabels();
    // One dotted line to each side of the middle, at x 170 and 310, on row 240 between the sound
    // buttons and the credits heading.
    for (const float fDx : {-70.0f, 70.0f}) {
        eng::Sprite* pcDots = eng::Sprite::createWithFrameName("ui_straight_dotted_lines.png");
        pcDots->setPosition(D(PANEL_WIDTH * 0.5f + fDx), D(PANEL_HEIGHT - 240.0f));
        m_pcPanel->addChild(pcDots);
    }
    AddButtons();
    // The title shares its row with the close button and keeps clear of it.
    const float fCloseLeft = m_pcCloseButton->position().x - m_pcCloseButton->contentSize().width * 0.5f;
    // Narrows the title a second time after the general fit in AddRowLabel, as the close button
    // exists only now. The title is centred, so its room is twice the distance from the middle to
    // the button's left edge, less the margin.
    CCaptionFit::FitToWidth(m_pcTitle, 2.0f * (fCloseLeft - D(PANEL_WIDTH * 0.5f)) - D(CCaptionFit::BUTTON_MARGIN));
    // Only a stored 1 counts as on; any other value marks "off" as chosen.
    ShowSfxChoice(CAppDataAccessHelper::m_pcCommonUserData->GetSettingSFX() == 1);
    return true;
}

// Adds a centred text line that is fitted to TEXT_ROOM, so a long translation stays within the
// white box. m_pcPanel must exist already.
eng::Label* CPopUpDialogSetting::AddRowLabel(const char* pszText, const eng::TextStyle& font, float fRow)
{
    eng::Label* pcLabel = CCustomUI::CreateLabel(font, pszText);
    CCaptionFit::FitToWidth(pcLabel, D(TEXT_ROOM));
    pcLabel->setPosition(D(PANEL_WIDTH * 0.5f), D(PANEL_HEIGHT - fRow));
    m_pcPanel->addChild(pcLabel);
    return pcLabel;
}

void CPopUpDialogSetting::AddLabels()
{
    CCustomUI* pcUI = CCustomUI::getInstance();
    m_pcTitle = AddRowLabel(CMessageData::Get(MSG_ID_SETTINGS), pcUI->m_fontDialogTitle, 48.0f);
    AddRowLabel(CMessageData::Get(MSG_ID_SOUND), pcUI->m_fontPanelText, 128.0f);
    AddRowLabel(CMessageData::Get(MSG_ID_CREDITS), pcUI->m_fontPanelText, 268.0f);
    AddRowLabel(FOOTER_TEXT, pcUI->m_fontSmallNote, 302.0f);
    float fRow = FIRST_CREDIT_ROW;
    for (const MSG_ID eCredit : CREDIT_IDS) {
        AddRowLabel(CMessageData::Get(eCredit), pcUI->m_fontCredits, fRow);
        fRow += CREDIT_ROW_STEP;
    }
}

void CPopUpDialogSetting::AddButtons()
{
    const float W = PANEL_WIDTH;
    const float H = PANEL_HEIGHT;
    m_pcCloseButton = CMenuItemSpriteBounce::create(
        eng::Sprite::createWithFrameName("ui_button_close.png"), [this](eng::Node* pSender) { MCB_Close(pSender); },
        0.75f, 1.0f);
    m_pcCloseButton->setPosition(D(W - 36.0f), D(H - 36.0f));

    m_pcOnButton = CreateCaptionedButton(CMessageData::Get(MSG_ID_ON), true, eng::Size(CHOICE_WIDTH, BUTTON_HEIGHT),
                                         [this](eng::Node* pSender) { MCB_SfxOn(pSender); });
    m_pcOnButton->setPosition(D(W * 0.5f - 82.0f), D(H - 188.0f));
    StartWobble(m_pcOnButton, false);
    m_pcOffButton = CreateCaptionedButton(CMessageData::Get(MSG_ID_OFF), true, eng::Size(CHOICE_WIDTH, BUTTON_HEIGHT),
                                          [this](eng::Node* pSender) { MCB_SfxOff(pSender); });
    m_pcOffButton->setPosition(D(W * 0.5f + 82.0f), D(H - 188.0f));
    StartWobble(m_pcOffButton, true);

    // The policy frame grows with its caption, which must leave the frame inside the white box.
    eng::Label* pcPolicyCaption = CreateButtonCaption(CMessageData::Get(MSG_ID_PRIVACY_POLICY), true);
    // The caption may take 380 - 24 = 356, so that the frame, 24 wider than the caption, is at
    // most 380 in a box of 400. The fit must come before the frame reads the caption's width.
    CCaptionFit::FitToWidth(pcPolicyCaption, D(TEXT_ROOM - POLICY_FRAME_PADDING));
    eng::NineSlice* pcPolicyFrame = CreateButtonFrame(
        true, eng::Size(pcPolicyCaption->contentSize().width + D(POLICY_FRAME_PADDING), D(BUTTON_HEIGHT)));
    CMenuItemSpriteBounce* pcPolicy =
        CreateCaptionedButton(pcPolicyCaption, pcPolicyFrame, [this](eng::Node* pSender) { MCB_Policy(pSender); });
    pcPolicy->setPosition(D(W * 0.5f), D(124.0f));
    StartWobble(pcPolicy, true);

    eng::Menu* pcMenu = eng::Menu::create({m_pcCloseButton, m_pcOnButton, m_pcOffButton, pcPolicy});
    pcMenu->setPosition(0.0f, 0.0f);
    m_pcPanel->addChild(pcMenu);
}

// The chosen option is darkened and disabled, the other left bright and tappable, so a tap always
// means a change.
void CPopUpDialogSetting::ShowSfxChoice(bool bOn)
{
    m_pcOnButton->setEnabled(!bOn);
    m_pcOnButton->SetDarken(bOn, false);
    m_pcOffButton->setEnabled(bOn);
    m_pcOffButton->SetDarken(!bOn, false);
}

// Expects 0 or 1: the value is stored as it is and also scales the volume, giving 0 or 0.6.
// SaveData is called right here, so the choice does not depend on how the dialog is closed.
void CPopUpDialogSetting::SaveSfx(int nSetting)
{
    CCommonUserData* pcCommon = CAppDataAccessHelper::m_pcCommonUserData;
    pcCommon->SetSettingSFX(nSetting);
    pcCommon->SaveData();
    eng::context().audio().setEffectsVolume(EFFECTS_VOLUME * static_cast<float>(nSetting));
    ShowSfxChoice(nSetting == 1);
}

void CPopUpDialogSetting::MCB_SfxOn(eng::Node*) { SaveSfx(1); }

void CPopUpDialogSetting::MCB_SfxOff(eng::Node*) { SaveSfx(0); }

// Opens the policy and reports the press; the dialog stays open underneath.
void CPopUpDialogSetting::MCB_Policy(eng::Node*)
{
    ViralX::sharedViralX()->goToPrivacyPolicy();
    AnalyticsX::sharedAnalyticsX()->reportEvent("ui_action", "button_press", "privacy_policy", "");
}

void CPopUpDialogSetting::MCB_Close(eng::Node*) { CloseDialog(this); }

// Closes without saving anything, since SaveSfx has already stored each change.
void CPopUpDialogSetting::OnKeyBack() { MCB_Close(nullptr); }
