#include "dialogs/PopUpDialogExit.h"
#include "base/LayoutMetrics.h"
#include "engine/base/Context.h"

#include "app/AppDataAccessHelper.h"
#include "app/TransitionHelper.h"
#include "engine/runtime/Stage.h"
#include "engine/platform/Application.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "game/TrackUserData.h"
#include "services/AnalyticsX.h"
#include "text/MessageData.h"
#include "ui/CaptionFit.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"

namespace {
// The application's retina scale on this platform.
const float RETINA_SCALE = 1.0f;
// Room for the question and its panel's margins, in design points.
const float QUESTION_WIDTH = 500.0f;
const float QUESTION_PADDING_X = 80.0f;
const float QUESTION_PADDING_Y = 56.0f;

void ReportAndroidButton(const char* pszLabel)
{
    AnalyticsX::sharedAnalyticsX()->reportEvent("ui_action", "android_buttons", pszLabel, "");
}
}  // namespace

CPopUpDialogExit* CPopUpDialogExit::create(bool bFromBackKey)
{
    auto* pDialog = new CPopUpDialogExit();
    if (!pDialog->initDialog(bFromBackKey)) {
        pDialog->release();
        return nullptr;
    }
    pDialog->autorelease();
    return pDialog;
}

// Hiding the box here covers every way the dialog can go, not just its two buttons. It also runs
// after a failed initDialog, so the hide call can come without a show call before it.
CPopUpDialogExit::~CPopUpDialogExit()
{
    // At shutdown the ads layer goes with the root scene; only a running game hides the box.
    if (eng::context().stage().runningScene() != nullptr)
        CTransitionHelper::getInstance()->PokeAdsBoxExit(false);
}

bool CPopUpDialogExit::initDialog(bool bFromBackKey)
{
    if (!InitPopUp())
        return false;
    const float w = contentSize().width;
    const float h = contentSize().height;

    // The question sits on a small panel in the middle of the screen, where a phone's host lays
    // its exit box over it; a host without a box (the desktop's) leaves the question in view.
    const CCustomUI* pcUI = CCustomUI::getInstance();
    m_pcQuestion = CCustomUI::CreateLabel(pcUI->m_fontDialogTitle, CMessageData::Get(MSG_ID_LEAVE_GAME));
    CCaptionFit::FitToWidth(m_pcQuestion, D(QUESTION_WIDTH));
    eng::NineSlice* pcPanel = eng::NineSlice::createWithFrameName("ui_9parts_bg.png", pcUI->m_rectInsetsPanelBg);
    pcPanel->setPreferredSize(eng::Size(m_pcQuestion->contentSize().width + D(QUESTION_PADDING_X),
                                        m_pcQuestion->contentSize().height + D(QUESTION_PADDING_Y)));
    pcPanel->setPosition(w * 0.5f, h * 0.5f);
    m_pcQuestion->setPosition(pcPanel->contentSize().width * 0.5f, pcPanel->contentSize().height * 0.5f);
    pcPanel->addChild(m_pcQuestion);
    addChild(pcPanel);

    // Below the box: on small screens the gap shrinks with the content, on large ones it stays.
    const float csf = GLOBAL_CONTENT_SCALE_FACTOR;
    const float V = csf >= 1.0f ? 125.0f / csf : 125.0f * RETINA_SCALE;
    const float fButtonY = h * 0.5f - V - D(180.0f);
    m_pcExitButton = CreateButton(CMessageData::Get(MSG_ID_EXIT), true, w * 0.5f - D(100.0f), fButtonY,
                                  &CPopUpDialogExit::MCB_Exit);
    StartWobble(m_pcExitButton, false);
    m_pcBackButton = CreateButton(CMessageData::Get(MSG_ID_BACK), false, w * 0.5f + D(100.0f), fButtonY,
                                  &CPopUpDialogExit::MCB_Back);
    StartWobble(m_pcBackButton, true);
    eng::Menu* pcMenu = eng::Menu::create({m_pcExitButton, m_pcBackButton});
    pcMenu->setPosition(0.0f, 0.0f);
    addChild(pcMenu);

    ReportAndroidButton(bFromBackKey ? "back" : "menu");
    CTransitionHelper::getInstance()->PokeAdsBoxExit(true);
    return true;
}

CMenuItemSpriteBounce* CPopUpDialogExit::CreateButton(const char* pszCaption, bool bOrange, float fX, float fY,
                                                      void (CPopUpDialogExit::*pfnCallback)(eng::Node*))
{
    // The lambda binds the member function to this dialog. It holds a plain pointer to it, so the
    // button must not be used after the dialog is gone.
    CMenuItemSpriteBounce* pcButton = CreateCaptionedButton(
        pszCaption, bOrange, eng::Size(160.0f, 65.0f), [this, pfnCallback](eng::Node* pSender) { (this->*pfnCallback)(pSender); });
    pcButton->setPosition(fX, fY);
    return pcButton;
}

void CPopUpDialogExit::MCB_Exit(eng::Node*)
{
    ReportAndroidButton("yes");
    if (CAppDataAccessHelper::m_pcTrackUserData->m_bTitleScreen)
        eng::context().application().quit();
    else if (m_fnLeavePlay)
        m_fnLeavePlay();
    RemoveSelf();
}

void CPopUpDialogExit::MCB_Back(eng::Node*)
{
    ReportAndroidButton("no");
    RemoveSelf();
}

// The back key counts as the answer "no", analytics report included.
void CPopUpDialogExit::OnKeyBack() { MCB_Back(nullptr); }
