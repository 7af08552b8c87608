// The HUD's game-over layer: the results panel, its count-up, the new-best badge, the picture for
// sharing and the result buttons.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/AppConfig.h"
#include "app/AppData.h"
#include "app/AppDataAccessHelper.h"
#include "app/AppDefine.h"
#include "base/LayoutMetrics.h"
#include "app/TransitionHelper.h"
#include "character/CharacterEntity.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Image.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "game/model/DailyChallenge.h"
#include "game/TrackUserData.h"
#include "scene/ScreenShotWriter.h"
#include "scene/TrackHUDMainMenu.h"
#include "scene/TrackScene.h"
#include "services/AnalyticsX.h"
#include "services/ViralX.h"
#include "storage/CommonUserData.h"
#include "storage/GameModes.h"
#include "text/Language.h"
#include "text/MessageData.h"
#include "ui/CaptionFit.h"
#include "ui/CustomAction.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"

// Runs the end of a round as a chain of timed steps on prepared nodes. CreateGameOverLayer builds
// the layer hidden and must run before DisplayGameOver, which resets the nodes and starts the
// chain: panel in, count-up, badge for a new best, picture, buttons. The count is driven by update
// and, once finished, starts the second half of the chain itself. Both halves carry one action
// tag, so StopGameOver can cut the chain at either stage. The shown score, final score and shown
// best link the count to the picture, which is rendered from a separate copy of the panel.
const int CTrackHUDMainMenu::GAME_OVER_MOTIONS[GAME_OVER_MOTION_COUNT] = {
    EBASECHAR_MOTION_EMOJI_FLOWER, EBASECHAR_MOTION_EMOJI_SPARK, EBASECHAR_MOTION_FISHING_VICTORY_LOOP,
    EBASECHAR_MOTION_HAPPYLAUGH,   EBASECHAR_MOTION_SING,        EBASECHAR_MOTION_KISS,
};

namespace {

// Panel sizes and places, in design points.
const float PANEL_WIDTH = 592.0f;
const float PANEL_HEIGHT = 640.0f;
const float DUMMY_WIDTH = 654.0f;
const float DUMMY_HEIGHT = 704.0f;
const float PET_X = 125.0f;
const float PET_Y = 120.0f;
const float BUTTON_FRAME_WIDTH = 164.0f;
const float BUTTON_FRAME_HEIGHT = 65.0f;
const int RAY_COUNT = 12;
const float RAY_TURN_TIME = 12.0f;
const int LOOKS_COUNT = 17;
const int FIRST_PET_LOOKS = 10;
// Longest a share waits for this round's picture to reach the disk, in seconds of real time.
const double SHARE_WAIT_SECONDS = 2.0;
const char* const SHARE_WAIT_KEY = "ShareWait";
const float BADGE_X = 292.0f;
const float BADGE_Y = 160.0f;
const float DAY_X = 140.0f;
const float DAY_Y = 378.0f;

// The panel's way in.
const float PANEL_DELAY = 0.33f;
const float COUNT_DELAY = 0.66f;
const float DIM_FADE_TIME = 0.13f;
const float PANEL_FADE_TIME = 0.1f;
const float PANEL_BOINK_HEIGHT = 32.0f;
const float PANEL_BOINK_TIME = 0.33f;
// After the count: badge, picture, buttons.
const float BADGE_DELAY = 0.166667f;
// For a new best the picture comes 0.167 + 0.55 = 0.717 seconds after the count ends, which gives
// the badge time to pop in. Without one, the picture is taken at once.
const float BADGE_TO_PICTURE = 0.55f;
const float PICTURE_TO_COMPLETE = 0.133f;
// Together with the wait before it, this puts the buttons 0.133 + 0.267 = 0.4 seconds after the
// picture.
const float COMPLETE_TO_BUTTONS = 0.267f;
// The buttons wobble once their pop-in has settled.
const float BUTTON_POP_TIME = 0.27f;
// Caption scales where Portuguese texts run long.
const float PORTUGUESE_SCALE_SHARE = 0.9f;
const float PORTUGUESE_SCALE_RETRY = 0.75f;

void SetNumber(eng::Label* pcLabel, int nValue)
{
    // The longest int, -2147483648, takes 11 characters and the terminator, so 16 is enough.
    char szText[16];
    std::snprintf(szText, sizeof szText, "%d", nValue);
    pcLabel->setString(szText);
}

// Takes sizes that have already been through D(), unlike AddAt and CreateFrame, which apply it
// themselves. Cascading is what lets a fade of this node reach the children.
eng::Node* CreateCascadingNode(float fWidth, float fHeight)
{
    eng::Node* pcNode = eng::Node::create();
    pcNode->setCascadeColorEnabled(true);
    pcNode->setCascadeOpacityEnabled(true);
    pcNode->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    pcNode->setContentSize(eng::Size(fWidth, fHeight));
    return pcNode;
}

// Applies D() to both coordinates, so callers pass the plain design figures; a value already
// converted would be converted twice.
void AddAt(eng::Node* pcParent, eng::Node* pcChild, float fX, float fY)
{
    pcChild->setPosition(D(fX), D(fY));
    pcParent->addChild(pcChild);
}

eng::NineSlice* CreateFrame(const char* pszFrame, const eng::Rect& rectInsets, float fWidth, float fHeight)
{
    eng::NineSlice* pcFrame = eng::NineSlice::createWithFrameName(pszFrame, rectInsets);
    pcFrame->setPreferredSize(eng::Size(D(fWidth), D(fHeight)));
    return pcFrame;
}

// A selection box with its number in the gradient font.
eng::Label* AddNumberBox(eng::Node* pcParent, float fX, float fY)
{
    // The label below sits at 122, half of the box's 244, so the number stays centred as it gains
    // digits.
    eng::NineSlice* pcBox =
        CreateFrame("ui_9parts_selection.png", CCustomUI::getInstance()->m_rectInsetsSelection, 244.0f, 90.0f);
    AddAt(pcParent, pcBox, fX, fY);
    eng::Label* pcValue = eng::Label::createWithBMFont("font_kroika_gradient_52.fnt", "0", eng::TextHAlignment::Left);
    AddAt(pcBox, pcValue, 122.0f, 44.0f);
    return pcValue;
}

eng::Sprite* CreateSprite(const char* pszFrame, float fScale, float fRotation)
{
    eng::Sprite* pcSprite = eng::Sprite::createWithFrameName(pszFrame);
    pcSprite->setScale(fScale);
    pcSprite->setRotation(fRotation);
    return pcSprite;
}

void Report(const char* pszCategory, const char* pszAction, const char* pszLabel)
{
    AnalyticsX::sharedAnalyticsX()->reportEvent(pszCategory, pszAction, pszLabel, "");
}

}  // namespace

// Defined here, where ScreenShotWriter.h is included, because destroying the owned writer needs
// its complete type.
CTrackHUDMainMenu::~CTrackHUDMainMenu() = default;

CTrackHUDMainMenu::SScorePanelParts CTrackHUDMainMenu::BuildScorePanel(eng::Node* pcPanel)
{
    CCustomUI* pcUI = CCustomUI::getInstance();
    SScorePanelParts parts;

    eng::Node* pcRays = eng::Node::create();
    for (int i = 0; i < RAY_COUNT; ++i) {
        eng::Sprite* pcRay = CreateSprite("efx_ray.png", 1.0f, 30.0f * static_cast<float>(i));
        pcRay->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
        pcRays->addChild(pcRay);
    }
    pcRays->runAction(eng::RepeatForever::create(eng::RotateBy::create(RAY_TURN_TIME, 360.0f)));
    AddAt(pcPanel, pcRays, 296.0f, 296.0f);

    parts.m_pcBackground = CreateFrame("ui_9parts_bg.png", pcUI->m_rectInsetsPanelBg, 590.0f, 484.0f);
    AddAt(pcPanel, parts.m_pcBackground, 295.0f, 242.0f);
    eng::Node* pcBackground = parts.m_pcBackground;
    parts.m_pcTitle = CCustomUI::CreateLabel(pcUI->m_fontDialogTitle, CMessageData::Get(MSG_ID_RESULTS));
    AddAt(pcBackground, parts.m_pcTitle, 295.0f, 616.0f);
    AddAt(pcBackground, CreateFrame("ui_9parts_whitebox.png", pcUI->m_rectInsetsWhiteBox, 530.0f, 350.0f), 295.0f, 232.0f);
    AddAt(pcBackground, CCustomUI::CreateLabel(pcUI->m_fontPanelText, CMessageData::Get(MSG_ID_SCORE)), 375.0f, 368.0f);
    parts.m_pcScoreValue = AddNumberBox(pcBackground, 375.0f, 300.0f);
    parts.m_pcBestCaption = CCustomUI::CreateLabel(pcUI->m_fontPanelText, CMessageData::Get(MSG_ID_BEST_SCORE));
    AddAt(pcBackground, parts.m_pcBestCaption, 375.0f, 230.0f);
    parts.m_pcBestValue = AddNumberBox(pcBackground, 375.0f, 160.0f);
    return parts;
}

// The daily game's date goes top left of the white box, above the pet; the panel of a normal
// game has none.
void CTrackHUDMainMenu::AddDayLabel(SScorePanelParts& parts)
{
    parts.m_pcDay = CCustomUI::CreateLabel(CCustomUI::getInstance()->m_fontPanelText, "");
    AddAt(parts.m_pcBackground, parts.m_pcDay, DAY_X, DAY_Y);
}

void CTrackHUDMainMenu::ShowResultsFace(const SScorePanelParts& parts, int nDailyDay, bool bPractice)
{
    const bool bDaily = nDailyDay != CDailyChallenge::NO_DAY;
    const MSG_ID eTitle = !bDaily ? MSG_ID_RESULTS : bPractice ? MSG_ID_DAILY_PRACTICE : MSG_ID_DAILY;
    parts.m_pcTitle->setString(CMessageData::Get(eTitle));
    parts.m_pcBestCaption->setString(CMessageData::Get(bDaily ? MSG_ID_DAILY_STREAK : MSG_ID_BEST_SCORE));
    if (parts.m_pcDay != nullptr) {
        parts.m_pcDay->setString(bDaily ? CDailyChallenge::FormatDay(nDailyDay) : "");
        parts.m_pcDay->setVisible(bDaily);
    }
}

int CTrackHUDMainMenu::GameOverShownBest() const
{
    const int nDay = m_pcTrackUserData->m_nDailyDay;
    return nDay == CDailyChallenge::NO_DAY ? m_pcCommonUserData->m_nPrevBestScore
                                           : m_pcCommonUserData->Daily().Streak(nDay);
}

namespace {

// The stars and glows go above the pet; the caller adds the pet first.
void AddStarsAndGlows(eng::Node* pcBackground)
{
    // The side stars mirror each other: both are 134 from the middle star's 300 and lean 25
    // degrees to opposite sides.
    AddAt(pcBackground, CreateSprite("ui_result_star.png", 1.0f, 0.0f), 300.0f, 496.0f);
    AddAt(pcBackground, CreateSprite("ui_result_star.png", 0.66f, -25.0f), 166.0f, 468.0f);
    AddAt(pcBackground, CreateSprite("ui_result_star.png", 0.66f, 25.0f), 434.0f, 468.0f);
    static const float s_afGlows[][2] = {{105.0f, 510.0f}, {190.0f, 550.0f}, {380.0f, 555.0f}, {495.0f, 515.0f}};
    for (const auto& afGlow : s_afGlows)
        AddAt(pcBackground, eng::Sprite::createWithFrameName("efx_glowball.png"), afGlow[0], afGlow[1]);
}

// The badge is added last: after the sheet pictures of the buttons it costs no extra draw call.
eng::Label* AddNewBestBadge(eng::Node* pcBackground)
{
    eng::Label* pcBadge = CTrackHUDMainMenu::CreateGameOverNewBestBadge(GetCurrentLanguage());
    AddAt(pcBackground, pcBadge, BADGE_X, BADGE_Y);
    return pcBadge;
}

}  // namespace

// Returns null when no pet could be made, and then nothing has been added; callers must check
// before they set looks or motion.
CCharacterEntity* CTrackHUDMainMenu::AddGameOverPet(eng::Node* pcBackground)
{
    CCharacterEntity* pcPet = CCharacterEntity::createEntity();
    if (pcPet != nullptr)
        AddAt(pcBackground, pcPet, PET_X, PET_Y);
    return pcPet;
}

void CTrackHUDMainMenu::CreateGameOverLayer()
{
    const float w = contentSize().width;
    const float h = contentSize().height;
    m_pcGameOverLayer = eng::Layer::create();
    m_pcGameOverLayer->setContentSize(contentSize());
    addChild(m_pcGameOverLayer);

    m_pcGameOverDimLayer = eng::ColorLayer::create(eng::Color4B{0, 0, 0, DARKEN_LAYER_ALPHA}, 1.5f * SCREEN_SIZE_WIDTH,
                                                   SCREEN_SIZE_HEIGHT);
    m_pcGameOverDimLayer->setPosition(-0.5f * SCREEN_SIZE_WIDTH, 0.0f);
    m_pcGameOverLayer->addChild(m_pcGameOverDimLayer);

    m_pcGameOverPanel = CreateCascadingNode(D(PANEL_WIDTH), D(PANEL_HEIGHT));
    m_pcGameOverPanel->setPosition(w * 0.5f, h * 0.5f);
    m_pcGameOverLayer->addChild(m_pcGameOverPanel, GAME_OVER_PANEL_TAG, GAME_OVER_PANEL_TAG);

    SScorePanelParts parts = BuildScorePanel(m_pcGameOverPanel);
    AddDayLabel(parts);
    m_sGameOverParts = parts;
    m_pcGameOverScoreValue = parts.m_pcScoreValue;
    m_pcGameOverBestValue = parts.m_pcBestValue;
    // Looks and motion are drawn anew for every showing; a pet that cannot be made is left out.
    m_pcGameOverPet = AddGameOverPet(parts.m_pcBackground);
    if (m_pcGameOverPet != nullptr) {
        m_pcGameOverPet->SetLooks(FIRST_PET_LOOKS);
        m_pcGameOverPet->PlayByMotion(EBASECHAR_MOTION_EMOJI_SPARK, true);
    }
    AddStarsAndGlows(parts.m_pcBackground);
    CreateGameOverButtons(parts.m_pcBackground);
    m_pcGameOverNewBest = AddNewBestBadge(parts.m_pcBackground);
    // Badge and buttons only ever pop in.
    m_pcGameOverNewBest->setVisible(false);
    for (CMenuItemSpriteBounce* pcButton : m_pcGameOverButtons)
        pcButton->setVisible(false);
    m_pcGameOverLayer->setVisible(false);
}

// Records the item in m_pcGameOverButtons, through which the later steps hide, reset and show it.
// The caller still has to add it to a menu. The callback holds a bare pointer to the HUD, so the
// item must not be pressed after the HUD is gone.
CMenuItemSpriteBounce* CTrackHUDMainMenu::CreateGameOverButton(EGameOverButton eButton, eng::Node* pcImage, float fX,
                                                               float fY,
                                                               void (CTrackHUDMainMenu::*pfnCallback)(eng::Node*))
{
    CMenuItemSpriteBounce* pcItem = CMenuItemSpriteBounce::create(
        pcImage, [this, pfnCallback](eng::Node* pSender) { (this->*pfnCallback)(pSender); }, 0.75f, 1.0f);
    m_pcGameOverButtons[eButton] = pcItem;
    pcItem->setPosition(D(fX), D(fY));
    return pcItem;
}

eng::Label* CTrackHUDMainMenu::CreateGameOverNewBestBadge(int nLanguage)
{
    eng::Label* pcBadge = CCustomUI::CreateLabel(CCustomUI::getInstance()->m_fontAlertRed, CMessageData::Get(MSG_ID_NEW, nLanguage));
    CCaptionFit::FitToWidth(pcBadge, D(GAME_OVER_BADGE_ROOM));
    return pcBadge;
}

// Makes frame and caption without a parent; the caller attaches them to an item. The language is a
// parameter, so a face can be made for a language other than the current one.
CTrackHUDMainMenu::SButtonFace CTrackHUDMainMenu::CreateGameOverButtonFace(EGameOverButton eButton, int nLanguage)
{
    CCustomUI* pcUI = CCustomUI::getInstance();
    const bool bOrange = eButton != GAME_OVER_BUTTON_RETRY;
    // Indexed by the button's enum value, so the order must follow EGameOverButton. The close
    // button has a picture instead of a caption and no entry here.
    static const MSG_ID s_aeCaptions[] = {MSG_ID_SHARE, MSG_ID_RETRY, MSG_ID_RATE};
    SButtonFace face;
    face.m_pcFrame = CreateFrame(bOrange ? "ui_3parts_orange.png" : "ui_3parts_blue.png", pcUI->m_rectInsetsButton,
                                 BUTTON_FRAME_WIDTH, BUTTON_FRAME_HEIGHT);
    face.m_pcCaption = CCustomUI::CreateLabel(bOrange ? pcUI->m_fontButtonOrange : pcUI->m_fontButtonBlue,
                                              CMessageData::Get(s_aeCaptions[eButton], nLanguage));
    // The smaller Portuguese captions are set in a smaller font rather than scaled down, so that
    // they keep their size while a press squashes and restores the caption's scale.
    if (nLanguage == ELANGUAGE_PORTUGUESE) {
        // The size is rounded down to a whole number: a caption of size 30 becomes 27 on an orange
        // button and 22 on the blue one.
        const float fScale = bOrange ? PORTUGUESE_SCALE_SHARE : PORTUGUESE_SCALE_RETRY;
        face.m_pcCaption->setSystemFontSize(std::floor(face.m_pcCaption->ttfConfig().fontSize * fScale));
    }
    // Has to follow the font change, since the fit must measure the caption at its final size.
    CCaptionFit::FitToFrame(face.m_pcCaption, face.m_pcFrame);
    return face;
}

void CTrackHUDMainMenu::CreateGameOverButtons(eng::Node* pcBackground)
{
    eng::Menu* pcMenu = eng::Menu::create();
    // With the menu at the origin, item positions are plain background coordinates.
    pcMenu->setPosition(0.0f, 0.0f);
    pcBackground->addChild(pcMenu);
    static const struct {
        EGameOverButton m_eButton;
        float m_fX;
        void (CTrackHUDMainMenu::*m_pfnCallback)(eng::Node*);
    } s_aCaptioned[] = {
        {GAME_OVER_BUTTON_SHARE, 120.0f, &CTrackHUDMainMenu::MCB_GameOverShareScore},
        {GAME_OVER_BUTTON_RETRY, 295.0f, &CTrackHUDMainMenu::MCB_GameOverRetry},
        {GAME_OVER_BUTTON_RATE, 470.0f, &CTrackHUDMainMenu::MCB_GameOverRate},
    };
    const int nLanguage = GetCurrentLanguage();
    for (const auto& button : s_aCaptioned) {
        const SButtonFace face = CreateGameOverButtonFace(button.m_eButton, nLanguage);
        // The item starts without an image because frame and caption are attached in the next
        // step.
        CMenuItemSpriteBounce* pcItem = CreateGameOverButton(button.m_eButton, nullptr, button.m_fX, 60.0f, button.m_pfnCallback);
        pcItem->AttachInfo(face.m_pcCaption, face.m_pcFrame);
        // Set again after the attach, so the item ends up here whatever attaching does to its
        // geometry.
        pcItem->setPosition(D(button.m_fX), D(60.0f));
        pcMenu->addChild(pcItem);
    }
    // 558 by 454 is 32 in from the right edge and 30 below the top of the 590 by 484 background.
    pcMenu->addChild(CreateGameOverButton(GAME_OVER_BUTTON_CLOSE, eng::Sprite::createWithFrameName("ui_button_close.png"),
                                          558.0f, 454.0f, &CTrackHUDMainMenu::MCB_GameOverExit));
}

// Steps must be started through here: the tag is how StopGameOver finds them among the HUD's other
// actions, such as the title's delayed sound.
void CTrackHUDMainMenu::RunGameOverSteps(eng::FiniteTimeAction* pcSteps)
{
    pcSteps->setTag(GAME_OVER_ACTION_TAG);
    runAction(pcSteps);
}

// Cuts the chain at whatever stage it is, waiting or counting. Actions that run on the panel,
// badge and buttons themselves go on; DisplayGameOver stops those.
void CTrackHUDMainMenu::StopGameOver()
{
    stopAllActionsByTag(GAME_OVER_ACTION_TAG);
    unscheduleUpdate();
    m_bGameOverCounting = false;
}

void CTrackHUDMainMenu::DisplayGameOver()
{
    m_pcGameOverLayer->setVisible(true);
    m_pcGameOverDimLayer->setOpacity(0);

    const int eLook = static_cast<int>(lrand48() % LOOKS_COUNT);
    const int eMotion = GAME_OVER_MOTIONS[lrand48() % GAME_OVER_MOTION_COUNT];
    if (m_pcGameOverPet != nullptr) {
        m_pcGameOverPet->SetLooks(eLook);
        m_pcGameOverPet->PlayByMotion(eMotion, true);
    }

    m_pcGameOverPanel->setPosition(m_pcGameOverLayer->contentSize().width * 0.5f,
                                   m_pcGameOverLayer->contentSize().height * 0.5f);
    m_pcGameOverPanel->stopAllActions();
    m_pcGameOverPanel->setScale(1.0f);
    m_pcGameOverPanel->setVisible(false);
    for (CMenuItemSpriteBounce* pcButton : m_pcGameOverButtons) {
        pcButton->stopAllActions();
        pcButton->setScale(1.0f);
        pcButton->setVisible(false);
    }

    // A daily game shows its streak where the best score goes; it does not rise with the score.
    const int nDailyDay = m_pcTrackUserData->m_nDailyDay;
    ShowResultsFace(m_sGameOverParts, nDailyDay, !m_pcCommonUserData->m_bDailyCounted);
    m_bGameOverCounting = false;
    m_bGameOverBestRises = nDailyDay == CDailyChallenge::NO_DAY;
    m_nGameOverShownScore = 0;
    m_nGameOverFinalScore = m_pcCommonUserData->m_nLastScore;
    m_nGameOverShownBest = GameOverShownBest();
    m_pcGameOverScoreValue->setString("0");
    SetNumber(m_pcGameOverBestValue, m_nGameOverShownBest);
    m_pcGameOverNewBest->stopAllActions();
    m_pcGameOverNewBest->setVisible(false);

    StopGameOver();
    // The pause button goes at once, not a frame later.
    ACB_DisplayGameOverHideUI();
    RunGameOverSteps(eng::Sequence::create({
        eng::DelayTime::create(PANEL_DELAY),
        eng::CallFunc::create([this] { ACB_DisplayGameOverScorePanel(); }),
        eng::DelayTime::create(COUNT_DELAY),
        eng::CallFunc::create([this] { ACB_DisplayGameOverScoreUpdate(); }),
    }));
}

void CTrackHUDMainMenu::ACB_DisplayGameOverHideUI() { m_pcPauseButton->setEnabled(false); }

void CTrackHUDMainMenu::ACB_DisplayGameOverScorePanel()
{
    CCustomAction::PerformEnteringUnderlayLayer(m_pcGameOverDimLayer, 0.0f, DIM_FADE_TIME,
                                                static_cast<float>(DARKEN_LAYER_ALPHA));
    // Without this, Show would bring the panel up fully opaque and the fade would not be seen.
    m_pcGameOverPanel->setOpacity(0);
    // The three run together: the panel is opaque after 0.1 seconds while the boink goes on to
    // 0.33.
    m_pcGameOverPanel->runAction(eng::Spawn::create({
        eng::Show::create(),
        eng::FadeIn::create(PANEL_FADE_TIME),
        CCustomAction::CreateBoink(D(PANEL_BOINK_HEIGHT), PANEL_BOINK_TIME),
    }));
    CTransitionHelper::getInstance()->AudioSFXPlay("sfx_cheer.mp3", false);
}

void CTrackHUDMainMenu::ACB_DisplayGameOverScoreUpdate()
{
    m_bGameOverCounting = true;
    // Time left over from an earlier count would otherwise run extra steps in the first frame.
    m_fStepAccumulator = 0.0f;
    scheduleUpdate();
}

// Turns uneven frame times into fixed steps, so the count takes the same time at any frame rate. A
// frame as long as two and a half steps runs two and keeps the half for the next frame.
void CTrackHUDMainMenu::update(float dt)
{
    m_fStepAccumulator += dt;
    while (m_fStepAccumulator >= GAME_OVER_STEP_TIME) {
        m_fStepAccumulator -= GAME_OVER_STEP_TIME;
        UpdateGameOverLayer(GAME_OVER_STEP_TIME);
    }
}

// The time is ignored: one call is one step of the count.
void CTrackHUDMainMenu::UpdateGameOverLayer(float)
{
    // The count can finish in the middle of update's loop. The remaining steps of that frame stop
    // here, so the closing chain is not started twice.
    if (!m_bGameOverCounting)
        return;
    if (m_nGameOverShownScore != m_nGameOverFinalScore) {
        // A fifth of the way left each step, at least one.
        const int nLeft = m_nGameOverFinalScore - m_nGameOverShownScore;
        // The cast drops the fraction: with 100 left the steps are 20, 16, 12 and 10. Below 5 left
        // the result is 0, and the minimum of one takes over. A step is never larger than what is
        // left, so the count lands exactly on the final score.
        int nStep = static_cast<int>(static_cast<float>(nLeft) * 0.2f);
        if (nStep == 0)
            nStep = nLeft > 0 ? 1 : -1;
        m_nGameOverShownScore += nStep;
        SetNumber(m_pcGameOverScoreValue, m_nGameOverShownScore);
        // Compares with the number on display, so the best follows the score from the moment it is
        // overtaken.
        if (m_bGameOverBestRises && m_nGameOverShownScore > m_nGameOverShownBest) {
            m_nGameOverShownBest = m_nGameOverShownScore;
            SetNumber(m_pcGameOverBestValue, m_nGameOverShownBest);
        }
    }
    // A final score of 0 equals the starting value, so the first step comes straight through here
    // and ends the count.
    if (m_nGameOverShownScore != m_nGameOverFinalScore)
        return;
    m_bGameOverCounting = false;
    unscheduleUpdate();
    eng::FiniteTimeAction* pcToButtons = eng::Sequence::create({
        eng::CallFunc::create([this] { ACB_DisplayGameOverShareBestScore(); }),
        eng::DelayTime::create(PICTURE_TO_COMPLETE),
        eng::CallFunc::create([this] { ACB_DisplayGameOverComplete(); }),
        eng::DelayTime::create(COMPLETE_TO_BUTTONS),
        eng::CallFunc::create([this] { ACB_DisplayGameOverButtons(); }),
    });
    // The stored flag decides about the badge, not whether the best number rose during the count.
    if (!m_pcCommonUserData->m_bNewBestScore) {
        RunGameOverSteps(pcToButtons);
        return;
    }
    // The shorter chain becomes the last part of this one. The tag then sits on the outer
    // sequence, and stopping that stops the inner part as well.
    RunGameOverSteps(eng::Sequence::create({
        eng::DelayTime::create(BADGE_DELAY),
        eng::CallFunc::create([this] { ACB_DisplayGameOverNewBestScore(); }),
        eng::DelayTime::create(BADGE_TO_PICTURE),
        pcToButtons,
    }));
}

void CTrackHUDMainMenu::ACB_DisplayGameOverNewBestScore()
{
    CCustomAction::PerformEnteringBouncyFast(m_pcGameOverNewBest, 0.0f, 1.0f);
    CTransitionHelper::getInstance()->AudioSFXPlay("sfx_chime.mp3", false);
}

void CTrackHUDMainMenu::ACB_DisplayGameOverShareBestScore() { TakeGameOverScorePanelScreenShot(); }

void CTrackHUDMainMenu::ACB_DisplayGameOverComplete() {}

void CTrackHUDMainMenu::ACB_DisplayGameOverButtons()
{
    for (int i = 0; i < GAME_OVER_BUTTON_COUNT; ++i) {
        CMenuItemSpriteBounce* pcButton = m_pcGameOverButtons[i];
        CCustomAction::PerformEnteringBouncyFast(pcButton, 0.0f, 1.0f);
        const bool bRetry = i == GAME_OVER_BUTTON_RETRY;
        // The wobble waits for the pop-in because both work on the button's scale.
        // DisplayGameOver's stopAllActions removes this wait together with the pop-in.
        pcButton->runAction(eng::Sequence::create({
            eng::DelayTime::create(BUTTON_POP_TIME),
            eng::CallFuncN::create([bRetry](eng::Node* pcNode) {
                if (bRetry)
                    CCustomAction::StartEndlessPuddingAction(pcNode, 0.8f, 0.97f, 1.03f, 1.03f, 0.97f);
                else
                    CCustomAction::StartEndlessPuddingActionForButtonSprite(pcNode);
            }),
        }));
    }
    CTransitionHelper::getInstance()->PokeAdsInterstitialShow("gameover", false);
}

// Renders a fresh copy of the panel off screen, so neither the live panel's animation nor its
// buttons get into the picture. A failure ends it without a picture, and the chain goes on to the
// buttons.
void CTrackHUDMainMenu::TakeGameOverScorePanelScreenShot()
{
    const std::string strPath = CAppDataAccessHelper::m_pcAppData->m_strCachePath + SCORE_PICTURE;
    // The count is over by now, so the shown best already includes a score that beat it.
    eng::Node* pcDummy = CreateGameOverScorePanelDummy(m_nGameOverShownBest, m_nGameOverFinalScore);
    const eng::Size size = pcDummy->contentSize();
    eng::RenderTarget* pcTarget = eng::RenderTarget::create(static_cast<int>(size.width), static_cast<int>(size.height));
    eng::Image image;
    if (pcTarget == nullptr)
        return;
    pcTarget->begin();
    pcTarget->renderNode(pcDummy);
    pcTarget->end();
    if (!pcTarget->readPixels(image)) {
        eng::log("Screen shot %s not written: no pixels", strPath.c_str());
        return;
    }
    // The writer is made for the first picture and kept for later ones.
    if (!m_pcScreenShotWriter)
        m_pcScreenShotWriter = std::make_unique<CScreenShotWriter>();
    // The pixels are moved into the writer, so image must not be used after this.
    m_pcScreenShotWriter->Write(std::move(image), strPath);
}

// Returns false when no picture has been handed to a writer yet; otherwise the writer's own
// answer.
bool CTrackHUDMainMenu::WaitForScreenShot() { return m_pcScreenShotWriter && m_pcScreenShotWriter->Wait(); }

eng::Node* CTrackHUDMainMenu::CreateGameOverScorePanelDummy(int nBest, int nScore) const
{
    eng::Node* pcRoot = CreateCascadingNode(D(DUMMY_WIDTH), D(DUMMY_HEIGHT));
    pcRoot->setPosition(D(DUMMY_WIDTH) * 0.5f, D(DUMMY_HEIGHT) * 0.5f);
    pcRoot->addChild(eng::ColorLayer::create(eng::Color4B{0, 0, 0, DARKEN_LAYER_ALPHA}, D(DUMMY_WIDTH), D(DUMMY_HEIGHT)));
    eng::Node* pcPanel = CreateCascadingNode(D(PANEL_WIDTH), D(PANEL_HEIGHT));
    pcPanel->setPosition(D(DUMMY_WIDTH) * 0.5f, D(DUMMY_HEIGHT) * 0.5f);
    pcRoot->addChild(pcPanel);

    SScorePanelParts parts = BuildScorePanel(pcPanel);
    const int nDailyDay = m_pcTrackUserData->m_nDailyDay;
    if (nDailyDay != CDailyChallenge::NO_DAY)
        AddDayLabel(parts);
    ShowResultsFace(parts, nDailyDay, !m_pcCommonUserData->m_bDailyCounted);
    SetNumber(parts.m_pcScoreValue, nScore);
    SetNumber(parts.m_pcBestValue, nBest);
    CCharacterEntity* pcPet = m_pcGameOverPet != nullptr ? AddGameOverPet(parts.m_pcBackground) : nullptr;
    if (pcPet != nullptr) {
        pcPet->SetLooks(m_pcGameOverPet->GetLooks());
        pcPet->PlayByMotion(m_pcGameOverPet->GetCurrentMotion(), true);
    }
    AddStarsAndGlows(parts.m_pcBackground);
    // The picture of a daily game never claims a best.
    if (nDailyDay == CDailyChallenge::NO_DAY)
        AddNewBestBadge(parts.m_pcBackground);
    return pcRoot;
}

void CTrackHUDMainMenu::MCB_GameOverShareScore(eng::Node*)
{
    Report("virality", "share_score", "");
    const std::string strText = m_pcTrackUserData->m_nDailyDay == CDailyChallenge::NO_DAY ? RandomShareText()
                                                                                          : DailyShareText();
    if (!m_pcScreenShotWriter || m_pcScreenShotWriter->IsIdle()) {
        ViralX::sharedViralX()->shareScore(strText.c_str());
        return;
    }
    // This round's picture is still on its way to the disk, and the host attaches what is there:
    // the share goes out once it is written, looked for every frame, or at the latest after the wait.
    const auto tDeadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(SHARE_WAIT_SECONDS);
    unschedule(SHARE_WAIT_KEY);
    schedule(
        [this, strText, tDeadline](float) {
            if (!m_pcScreenShotWriter->IsIdle() && std::chrono::steady_clock::now() < tDeadline)
                return;
            unschedule(SHARE_WAIT_KEY);
            ViralX::sharedViralX()->shareScore(strText.c_str());
        },
        0.0f, eng::Scheduler::kRepeatForever, 0.0f, SHARE_WAIT_KEY);
}

std::string CTrackHUDMainMenu::DailyPageUrl(const std::string& strServerUrl, int nDay)
{
    if (strServerUrl.empty())
        return "";
    // The score table is mounted at ".../parse"; the pages are served from the server's root.
    std::string strRoot = strServerUrl;
    while (!strRoot.empty() && strRoot.back() == '/')
        strRoot.pop_back();
    const std::string strMount = "/parse";
    if (strRoot.size() >= strMount.size() &&
        strRoot.compare(strRoot.size() - strMount.size(), strMount.size(), strMount) == 0)
        strRoot.erase(strRoot.size() - strMount.size());
    return strRoot + "/daily/" + CDailyChallenge::FormatDay(nDay);
}

std::string CTrackHUDMainMenu::DailyShareText() const
{
    const int nDay = m_pcTrackUserData->m_nDailyDay;
    CDailyRecord record = m_pcCommonUserData->Daily();
    const int nScore = record.IsCounted(nDay) ? record.LastScore() : m_pcCommonUserData->m_nLastScore;
    return CDailyChallenge::ShareLine(CMessageData::Get(MSG_ID_DAILY_SHARE), nDay, nScore, record.Streak(nDay),
                                      DailyPageUrl(CAppConfig::Get(CAppConfig::KEY_SCORE_SERVER_URL), nDay));
}

void CTrackHUDMainMenu::MCB_GameOverRetry(eng::Node*)
{
    CTrackScene* pcScene = CTrackScene::GetRunning();
    if (pcScene != nullptr && m_pcTrackUserData->m_nDailyDay != CDailyChallenge::NO_DAY)
        pcScene->TriggerToPlayDaily();
    else if (pcScene != nullptr)
        pcScene->TriggerToPlay(static_cast<K_GAME_MODE>(m_pcTrackUserData->m_eGameMode));
    Report("ui_action", "button_press", "retry");
}

void CTrackHUDMainMenu::MCB_GameOverRate(eng::Node*)
{
    ViralX::sharedViralX()->goToRate();
    Report("virality", "rate", "");
}

void CTrackHUDMainMenu::MCB_GameOverExit(eng::Node*)
{
    if (CTrackScene* pcScene = CTrackScene::GetRunning())
        pcScene->TriggerTitleScreen();
    Report("ui_action", "button_press", "exit_to_title");
}
