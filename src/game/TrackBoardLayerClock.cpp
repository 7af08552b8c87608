// The board clock: the time bars, the last-seconds warning, the freeze and the end of the game.

#include "game/TrackBoardLayer.h"

#include "app/AppDefine.h"
#include "base/LayoutMetrics.h"
#include "app/TransitionHelper.h"
#include "base/DateTimeClock.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "game/CustomMesh.h"
#include "game/model/DailyChallenge.h"
#include "game/SpotEntity.h"
#include "game/TrackUserData.h"
#include "game/TrackBoardListener.h"
#include "game/TrackRound.h"
#include "services/ScoreTableClient.h"
#include "storage/CommonUserData.h"
#include "storage/GameModes.h"
#include "ui/MenuItemSpriteBounce.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr float kHandSlide = 320.0f;
constexpr float kWarningFade = 0.33f;

}  // namespace

// Does nothing while no tick sound has been stored. The id is left as it was, so ResetPlayData and
// RestartBoardTimer zero it themselves straight after the call.
void CTrackBoardLayer::StopTickSound()
{
    if (m_nTickSoundId != 0) {
        Transition()->AudioSFXStop(m_nTickSoundId);
    }
}

void CTrackBoardLayer::StopTimeBars()
{
    m_pcTimeBar->stopActionByTag(TIME_BAR_ACTION_TAG);
    m_pcTimeBarWarning->stopActionByTag(TIME_BAR_ACTION_TAG);
}

void CTrackBoardLayer::ResetPlayData()
{
    const int nSeed = GetCurrentDateTime();
    srand48(nSeed);
    m_pcTrackUserData->m_cReplay.StartRound(nSeed);
    m_pcTrackUserData->ResetPlayData();
    stopActionByTag(SWITCH_ACTION_TAG);
    m_bInputLocked = false;
    m_bBoardSwitching = false;
    StopTimeBars();
    StopTickSound();
    m_bPlaying = false;
    m_cClock.StartBoard();
    m_nTickSoundId = 0;
    m_bTimeWarningShown = false;

    m_pcFreezeSprite->setVisible(false);
    m_pcFreezeBar->setPercentage(0.0f);
    m_pcFreezeBar->setVisible(false);
    m_pcTimeBar->setPercentage(100.0f);
    m_pcTimeBarWarning->setPercentage(100.0f);
    for (eng::Node* pNode : {static_cast<eng::Node*>(m_pcTimeBarWarning), static_cast<eng::Node*>(m_pcTimerIconWarning),
                             m_pcFreezeHint, static_cast<eng::Node*>(m_pcHandFreeze),
                             static_cast<eng::Node*>(m_pcHandTrace)}) {
        pNode->setOpacity(0);
    }
    m_pcHandTrace->stopAllActions();
    m_bGameOver = false;
}

// A new board: the freeze of the last one ends and a fresh 12 s run down on both bars.
void CTrackBoardLayer::RestartBoardTimer()
{
    m_pcFreezeSprite->setVisible(false);
    m_pcFreezeBar->setVisible(false);
    m_cClock.StartBoard();
    StopTickSound();
    m_nTickSoundId = 0;
    m_bTimeWarningShown = false;
    for (eng::ProgressBar* pBar : {m_pcTimeBar, m_pcTimeBarWarning}) {
        pBar->stopActionByTag(TIME_BAR_ACTION_TAG);
        pBar->setPercentage(100.0f);
        eng::Action* pCountDown = eng::ProgressTo::create(BOARD_TIME, 0.0f);
        pCountDown->setTag(TIME_BAR_ACTION_TAG);
        pBar->runAction(pCountDown);
    }
    for (eng::Node* pNode : {static_cast<eng::Node*>(m_pcTimeBarWarning), static_cast<eng::Node*>(m_pcTimerIconWarning),
                             m_pcFreezeHint, static_cast<eng::Node*>(m_pcHandFreeze),
                             static_cast<eng::Node*>(m_pcHandTrace)}) {
        pNode->setOpacity(0);
    }
    m_pcHandTrace->stopAllActions();
}

void CTrackBoardLayer::update(float dt)
{
    if (m_bPlaying && m_pcTrackUserData->m_eGameMode == K_GAME_MODE_MINIGAME) {
        m_pcTrackUserData->m_cReplay.Tick(dt);
        Mode01_Update(dt);
    }
}

void CTrackBoardLayer::Mode01_Update(float dt)
{
    if (m_cClock.IsTimeUp() || m_bBoardSwitching || m_cClock.IsFrozen()) {
        return;
    }
    const bool bTimeUp = m_cClock.Tick(dt);
    if (!m_bTimeWarningShown && m_cClock.TimeLeft() <= WARNING_TIME) {
        ShowTimeWarning();
    }
    if (!bTimeUp) {
        return;
    }
    m_pcFreezeButton->setVisible(false);
    m_pcFreezeHint->setOpacity(0);
    m_pcHandFreeze->setOpacity(0);
    if (m_pcListener) {
        m_pcListener->PokeScreenFlash();
    }
    TriggerGameOver();
}

void CTrackBoardLayer::ShowTimeWarning()
{
    m_bTimeWarningShown = true;
    m_nTickSoundId = Transition()->AudioSFXPlay("sfx_ticktock3.mp3", true);
    m_pcTimerIconWarning->runAction(eng::FadeTo::create(kWarningFade, 255));
    m_pcTimeBarWarning->runAction(eng::FadeTo::create(kWarningFade, 255));
    if (!m_cClock.IsFreezeAvailable()) {
        return;
    }
    m_pcFreezeHint->setOpacity(255);
    if (m_pcCommonUserData->GetTotalPlayGlobal() <= TUTORIAL_GAMES) {
        const float fSlide = D(kHandSlide);
        m_pcHandFreeze->setPosition(m_pcHandFreeze->position() - eng::Vec2(0.0f, fSlide));
        m_pcHandFreeze->runAction(eng::MoveBy::create(kWarningFade, {0.0f, fSlide}));
        m_pcHandFreeze->setOpacity(255);
    }
}

void CTrackBoardLayer::Mode01_FreezeTime(eng::Node* pSender)
{
    (void)pSender;
    if (!m_bPlaying || m_bGameOver || m_bBoardSwitching || isPaused() || !m_cClock.Freeze()) {
        return;
    }
    m_pcTrackUserData->m_cReplay.FreezeUsed();
    m_pcFreezeButton->setVisible(false);
    StopTickSound();
    StopTimeBars();
    m_pcFreezeSprite->setVisible(true);
    m_pcFreezeBar->setVisible(true);
    m_pcFreezeBar->setPercentage(0.0f);
    m_pcFreezeBar->runAction(eng::ProgressTo::create(0.24f, 100.0f));
    m_pcFreezeHint->setOpacity(0);
    m_pcHandFreeze->setOpacity(0);
    Transition()->AudioSFXPlay("sfx_freeze.mp3", false);
}

void CTrackBoardLayer::TriggerGameOver()
{
    if (m_bGameOver) {
        return;
    }
    m_bGameOver = true;
    CTrackRound(*m_pcTrackUserData, *m_pcCommonUserData, *m_pcScoreTableClient).Finish();
    StopTickSound();
    Transition()->AudioBGMPlay(K_BGM_SILENT);

    float fDelay = 0.0f;
    if (m_pcTrackUserData->m_eGameMode == K_GAME_MODE_MINIGAME) {
        Mode01_DisplayLastAnswer();
        fDelay = GAME_OVER_DELAY;
    }
    if (m_pcListener) {
        m_pcListener->TriggerGameOver(fDelay);
    }
}

void CTrackBoardLayer::Mode01_DisplayLastAnswer()
{
    HideUnclaimedFrames();
    m_pcLineMesh->setVisible(false);
    for (const auto& vecRow : m_pcTrackUserData->m_vecSpotTouchEntities) {
        for (const SSpotTouchEntity* pSpot : vecRow) {
            // Solved links had their cells' numbers set to 0, so only the cells of links still
            // open blink. Numbers start at 1 and Blink takes them from 0: link 1 blinks as 0.
            if (pSpot->m_nLinkNumber > 0) {
                pSpot->m_pcSpotEntity->Blink(pSpot->m_nLinkNumber - 1);
            }
        }
    }
}
