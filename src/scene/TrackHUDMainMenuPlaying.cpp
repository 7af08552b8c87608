// The HUD's playing layer: the bar with the score and the chillies of difficulty, the pause
// button, and pausing and resuming the board.
#include "scene/TrackHUDMainMenu.h"

#include <cstdio>

#include "app/TransitionHelper.h"
#include "app/AppDefine.h"
#include "base/LayoutMetrics.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "scene/TrackScene.h"
#include "storage/CommonUserData.h"
#include "ui/CustomAction.h"
#include "ui/CustomUI.h"
#include "ui/MenuItemSpriteBounce.h"

namespace {

const char* const PAUSE_IMAGE = "ui_button_playing_pause.png";
const char* const RESUME_IMAGE = "ui_button_playing_resume.png";
const float PAUSE_FADE_TIME = 0.05f;

}  // namespace

void CTrackHUDMainMenu::CreatePlayingLayer()
{
    CCustomUI* pcUI = CCustomUI::getInstance();
    const float w = contentSize().width;
    const float h = contentSize().height;
    m_pcPlayingLayer = eng::Layer::create();
    m_pcPlayingLayer->setContentSize(contentSize());
    addChild(m_pcPlayingLayer);

    // The dim layer starts fully transparent and is added before the bar, so when it darkens it
    // covers what lies behind the HUD while the bar and its pause button stay bright.
    m_pcPlayingDimLayer = eng::ColorLayer::create(eng::Color4B{0, 0, 0, 0}, SCREEN_SIZE_WIDTH, SCREEN_SIZE_HEIGHT);
    m_pcPlayingLayer->addChild(m_pcPlayingDimLayer);

    eng::NineSlice* pcBar = eng::NineSlice::createWithFrameName("ui_3parts_hud_bg.png", pcUI->m_rectInsetsHudBg);
    pcBar->setPreferredSize(eng::Size(D(626.0f), D(100.0f)));
    const float fBarHeight = pcBar->contentSize().height;
    // The centre sits half the bar's height below the top, which puts the bar's upper edge flush
    // with the HUD's.
    pcBar->setPosition(w * 0.5f, h - fBarHeight * 0.5f);
    m_pcPlayingLayer->addChild(pcBar);
    const float fRowY = fBarHeight * 0.5f + D(5.0f);

    // The group is the score box: its left edge at x = 440, its middle on the row of chillies.
    eng::Node* pcScoreGroup = eng::Node::create();
    // Cascading lets a colour or opacity set on the group reach the box, icon and label together.
    pcScoreGroup->setCascadeColorEnabled(true);
    pcScoreGroup->setCascadeOpacityEnabled(true);
    pcScoreGroup->setContentSize(eng::Size(D(150.0f), D(51.0f)));
    pcScoreGroup->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
    pcScoreGroup->setPosition(D(440.0f), fRowY);
    pcBar->addChild(pcScoreGroup);
    eng::NineSlice* pcScoreBox = eng::NineSlice::createWithFrameName("ui_3parts_hud_inner.png", pcUI->m_rectInsetsHudInner);
    pcScoreBox->setPreferredSize(eng::Size(D(150.0f), D(51.0f)));
    pcScoreBox->setPosition(D(75.0f), D(25.5f));
    pcScoreGroup->addChild(pcScoreBox);
    eng::Sprite* pcScoreIcon = eng::Sprite::createWithFrameName("ui_icon_score.png");
    pcScoreIcon->setPosition(0.0f, D(25.5f));
    pcScoreGroup->addChild(pcScoreIcon);
    m_pcScoreLabel = eng::Label::createWithBMFont("font_kroika_white_32.fnt", "0", eng::TextHAlignment::Left);
    m_pcScoreLabel->setPosition(D(75.0f + 12.0f), D(25.5f));
    pcScoreGroup->addChild(m_pcScoreLabel);

    // Each place holds an unlit chilli with a lit one exactly on top. Only the lit sprite is kept,
    // since hiding it is enough to reveal the unlit one. The centres run from x = 120 for i = 0 to
    // 120 + 42 * 6 = 372 for the last, short of the score box at 440.
    for (int i = 0; i < CHILLI_COUNT; ++i) {
        const eng::Vec2 ptAt(D(120.0f + 42.0f * static_cast<float>(i)), fRowY);
        eng::Sprite* pcOff = eng::Sprite::createWithFrameName("chilli_off.png");
        pcOff->setPosition(ptAt);
        pcBar->addChild(pcOff);
        m_pcChilliSprites[i] = eng::Sprite::createWithFrameName("chilli_on.png");
        m_pcChilliSprites[i]->setPosition(ptAt);
        pcBar->addChild(m_pcChilliSprites[i]);
    }

    eng::Sprite* pcPauseImage = eng::Sprite::createWithFrameName(PAUSE_IMAGE);
    const float fPauseWidth = pcPauseImage->contentSize().width;
    m_pcPauseButton = CMenuItemSpriteBounce::create(
        pcPauseImage, [this](eng::Node* pSender) { MCB_PlayPause(pSender); }, 1.0f, 1.0f);
    m_pcPauseButton->setPosition(fPauseWidth * 0.5f + D(16.0f), fRowY);
    eng::Menu* pcMenu = eng::Menu::create();
    // With the menu at the bar's origin, the button's position can be given in the bar's own
    // coordinates, like the chillies.
    pcMenu->setPosition(0.0f, 0.0f);
    pcMenu->addChild(m_pcPauseButton);
    pcBar->addChild(pcMenu);
}

// Puts the pause button back to its starting look, whatever the last round left, and shows the
// playing layer alone, which also stops any results still counting. The score stays blank until
// PerformPlaying writes the 0.
void CTrackHUDMainMenu::PrepareToPlay()
{
    m_pcPauseButton->setNormalImage(eng::Sprite::createWithFrameName(PAUSE_IMAGE));
    m_pcPauseButton->setOpacity(255);
    m_pcPauseButton->setVisible(true);
    m_pcPauseButton->setEnabled(true);
    m_pcPauseButton->setColor(NORMAL_COLOR);
    m_pcScoreLabel->setString("");
    ShowScreenLayers(false, true, false);
}

// PokeDifficulty only ever lights chillies, so this is where those of the previous round are put
// out.
void CTrackHUDMainMenu::PerformToPlay()
{
    for (eng::Sprite* pcChilli : m_pcChilliSprites)
        pcChilli->setVisible(false);
}

void CTrackHUDMainMenu::PerformPlaying() { m_pcScoreLabel->setString("0"); }

// Levels 1 to 7 map to sprites 0 to 6, and other values are ignored. Each call lights one chilli
// and leaves the rest alone, so the row fills only if the levels are reported one after another: 1
// and then 3 would leave the second unlit.
void CTrackHUDMainMenu::PokeDifficulty(int nLevel)
{
    if (nLevel >= 1 && nLevel <= CHILLI_COUNT)
        m_pcChilliSprites[nLevel - 1]->setVisible(true);
}

void CTrackHUDMainMenu::PokeScoreDisplay(int nScore)
{
    // Sixteen characters hold any 32-bit score: at most ten digits, a sign and the terminator.
    char szScore[16];
    std::snprintf(szScore, sizeof szScore, "%d", nScore);
    m_pcScoreLabel->setString(szScore);
    // The text is already up to date here. A boink still running is left to finish, so quick
    // scores never stack two of them on the label.
    if (m_pcScoreLabel->actionByTag(SCORE_BOINK_TAG) != nullptr)
        return;
    eng::FiniteTimeAction* pcBoink = CCustomAction::CreateBoink(D(4.0f), 0.2f);
    pcBoink->setTag(SCORE_BOINK_TAG);
    m_pcScoreLabel->runAction(pcBoink);
}

// Works as a toggle: the state before the press picks both the new picture and the branch below.
// The sender is not used, so a null one is fine.
void CTrackHUDMainMenu::MCB_PlayPause(eng::Node*)
{
    const bool bWasPaused = m_bPausedByButton;
    m_bPausedByButton = !m_bPausedByButton;
    m_pcPauseButton->setNormalImage(eng::Sprite::createWithFrameName(bWasPaused ? PAUSE_IMAGE : RESUME_IMAGE));
    m_pcPauseButton->unselected();

    // Without a running scene only the button's flag and picture change; m_bPaused, the dim layer
    // and the board are left as they were.
    CTrackScene* pcScene = CTrackScene::GetRunning();
    if (pcScene == nullptr)
        return;
    if (!bWasPaused) {
        // Fades the dim layer in over 0.05 s without delay, up to DARKEN_LAYER_ALPHA.
        CCustomAction::PerformEnteringUnderlayLayer(m_pcPlayingDimLayer, 0.0f, PAUSE_FADE_TIME,
                                                    static_cast<float>(DARKEN_LAYER_ALPHA));
        m_bPaused = true;
        pcScene->BroadcastPause(false, true);
        ReportButton("pause");
    } else {
        CCustomAction::PerformExitingUnderlayLayer(m_pcPlayingDimLayer, 0.0f, PAUSE_FADE_TIME);
        m_bPaused = false;
        pcScene->BroadcastResume(false, true);
        ReportButton("resume");
    }
}

void CTrackHUDMainMenu::MCB_PlayExit(eng::Node*)
{
    // Set before the scene is asked for the title, so the flag already holds while the switch
    // runs. The music is silenced even when no scene is running.
    m_pcCommonUserData->m_bExitedPlay = true;
    if (CTrackScene* pcScene = CTrackScene::GetRunning())
        pcScene->TriggerTitleScreen();
    CTransitionHelper::getInstance()->AudioBGMPlay(K_BGM_SILENT);
}

void CTrackHUDMainMenu::BroadcastPause()
{
    pause();
    for (eng::Node* pcChild : children())
        pcChild->pause();
    // The top layer is itself a child of the HUD and was paused above; this loop goes one level
    // deeper to reach what it carries. It may not have been set yet, hence the check.
    if (m_pcTopLayer != nullptr)
        for (eng::Node* pcChild : m_pcTopLayer->children())
            pcChild->pause();
    // The dim layer's fade still has to run.
    m_pcPlayingDimLayer->resume();
}

// Has to visit the same nodes as BroadcastPause: a node added to one loop but not the other would
// stay paused or be resumed without cause.
void CTrackHUDMainMenu::BroadcastResume()
{
    resume();
    for (eng::Node* pcChild : children())
        pcChild->resume();
    if (m_pcTopLayer != nullptr)
        for (eng::Node* pcChild : m_pcTopLayer->children())
            pcChild->resume();
}
