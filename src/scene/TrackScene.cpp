#include "scene/TrackScene.h"

#include <cstdlib>

#include "app/AppDataAccessHelper.h"
#include "base/LayoutMetrics.h"
#include "app/TransitionHelper.h"
#include "base/DateTimeClock.h"
#include "dialogs/PopUpDialogExit.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ColorLayer.h"
#include "game/model/DailyChallenge.h"
#include "game/TrackBoardLayer.h"
#include "game/TrackUserData.h"
#include "scene/TrackHUDMainMenu.h"
#include "services/AnalyticsX.h"
#include "storage/CommonUserData.h"
#include "ui/CustomAction.h"

namespace {
const float FADE_TIME = 0.2f;
const float COUNT_DOWN_TIME = 3.5f;
const float FLASH_TIME = 0.075f;
const float SHAKE_STEP_TIME = 0.033f;
const int SHAKE_OFFSETS = 9;

// Sound effects owned by the scene (the music file is preloaded as an effect too).
const char* const SCENE_EFFECTS[] = {
    "sbgm_main.mp3",     "sfx_123go.mp3",     "sfx_cheer.mp3", "sfx_chime.mp3", "sfx_comedic1.mp3",
    "sfx_comedic2.mp3",  "sfx_ding3.mp3",     "sfx_ding4.mp3", "sfx_ding5.mp3", "sfx_freeze.mp3",
    "sfx_end.mp3",       "sfx_ticktock3.mp3", "sfx_title.mp3", "sfx_ui.wav",    "sfx_wrong.mp3",
};

// -2 ... 2 design units, from a fresh non-negative 48-bit random number.
float ShakeOffset() { return static_cast<float>(lrand48() % 5 - 2) / GLOBAL_CONTENT_SCALE_FACTOR; }
}  // namespace

CTrackScene* CTrackScene::GetRunning()
{
    CTransitionHelper* pcHelper = CTransitionHelper::getInstance();
    if (pcHelper->GetCurrentScene() != K_SCENE_TRACK)
        return nullptr;
    // The cast also yields null when the child is absent or of another type, so callers have a
    // single case to test.
    return dynamic_cast<CTrackScene*>(pcHelper->GetCurrentSceneChild());
}

CTrackScene* CTrackScene::create()
{
    auto* pScene = new CTrackScene();
    if (!pScene->init()) {
        // The new object starts with one reference held here; a failed init drops it at once,
        // while success hands it to the autorelease pool, so the caller must add the scene to a
        // parent or retain it.
        pScene->release();
        return nullptr;
    }
    pScene->autorelease();
    return pScene;
}

void CTrackScene::loadResources()
{
    CTransitionHelper* pHelper = CTransitionHelper::getInstance();
    pHelper->AudioBGMPlay(K_BGM_SILENT);
    for (const char* pszEffect : SCENE_EFFECTS) pHelper->AudioSFXPreload(pszEffect);
}

void CTrackScene::releaseResources()
{
    CTransitionHelper* pHelper = CTransitionHelper::getInstance();
    // Walks the same table as loadResources, so every preloaded effect is also unloaded.
    for (const char* pszEffect : SCENE_EFFECTS) pHelper->AudioSFXUnload(pszEffect);
}

bool CTrackScene::init()
{
    // The lrand48 sequence is shared by the whole process: the shake offsets and the first
    // cross-promotion pivot both draw from it.
    srand48(GetCurrentDateTime());
    if (!CGameLayer::init()) return false;
    m_pcCommonUserData = CAppDataAccessHelper::m_pcCommonUserData;
    m_pcTrackUserData = CAppDataAccessHelper::m_pcTrackUserData;

    const eng::Rect rectScreen(SCREEN_SIZE_WIDTH * 0.5f, SCREEN_SIZE_HEIGHT * 0.5f, SCREEN_SIZE_WIDTH,
                               SCREEN_SIZE_HEIGHT);
    m_rectHUD = rectScreen;
    m_rectBoard = rectScreen;

    // Both covers start transparent and hidden. Their z-orders, 4 and 5, put them above the board
    // (1) and the HUD (3), so a full black fade hides both.
    m_pcBlackLayer = eng::ColorLayer::create(eng::Color4B(0, 0, 0, 0), SCREEN_SIZE_WIDTH, SCREEN_SIZE_HEIGHT);
    m_pcBlackLayer->setVisible(false);
    addChild(m_pcBlackLayer, BLACK_LAYER_TAG, BLACK_LAYER_TAG);
    m_pcFlashLayer = eng::ColorLayer::create(eng::Color4B(255, 255, 255, 0), SCREEN_SIZE_WIDTH, SCREEN_SIZE_HEIGHT);
    m_pcFlashLayer->setVisible(false);
    addChild(m_pcFlashLayer, FLASH_LAYER_TAG, FLASH_LAYER_TAG);
    return true;
}

void CTrackScene::RunAfter(float fDelay, void (CTrackScene::*pfnStep)())
{
    eng::Action* pStep = eng::Sequence::create({
        eng::DelayTime::create(fDelay),
        eng::CallFunc::create([this, pfnStep] { (this->*pfnStep)(); }),
    });
    // The tag goes on the whole sequence, delay included, so TriggerTitleScreen can cancel a step
    // that is still waiting.
    pStep->setTag(STEP_ACTION_TAG);
    runAction(pStep);
}

void CTrackScene::BuildLayers()
{
    if (!m_pcHUD) {
        m_pcHUD = CTrackHUDMainMenu::createHUD(m_rectHUD);
        addChild(m_pcHUD, HUD_TAG, HUD_TAG);
    }
    if (!m_pcTopLayer) {
        m_pcTopLayer = eng::Layer::create();
        m_pcTopLayer->setContentSize(m_rectBoard.size);
        m_pcHUD->SetTopLayer(m_pcTopLayer);
        m_pcHUD->addChild(m_pcTopLayer, TOP_LAYER_Z);
    }
    if (!m_pcBoard) {
        m_pcBoard = CTrackBoardLayer::createTrackBoardLayer(m_rectBoard, false, this);
        addChild(m_pcBoard, BOARD_TAG, BOARD_TAG);
        m_pcHUD->SetTrackBoardLayer(m_pcBoard);
    }
    m_pcTrackUserData->m_bTitleScreen = true;
    m_pcTrackUserData->m_bInPlay = false;
    PrepareTitleScreen();
}

void CTrackScene::PrepareTitleScreen()
{
    // Cleared when the fade has finished, so TriggerTitleScreen accepts calls again from here on.
    m_bTitleTransition = false;
    m_pcHUD->DisplayTitleScreen();
    m_pcBoard->PrepareTitleScreen();
    CCustomAction::PerformTransitionIn(m_pcBlackLayer, 0.0f, FADE_TIME);
    if (m_pcCommonUserData->m_bExitedPlay) CTransitionHelper::getInstance()->PokeVirality();
    // This action has no STEP_ACTION_TAG, so the cancelling in TriggerTitleScreen does not touch
    // it.
    runAction(eng::CallFuncND::create(
        [this](eng::Node* pSender, void* pData) { ACB_PerformTitleScreen(pSender, pData); }, nullptr));
}

void CTrackScene::ACB_PerformTitleScreen(eng::Node*, void*) { m_pcBoard->PerformTitleScreen(0); }

void CTrackScene::TriggerTitleScreen()
{
    if (m_bTitleTransition) return;
    m_bTitleTransition = true;
    m_pcBoard->m_bPlaying = false;
    m_pcTrackUserData->m_eGameMode = K_GAME_MODE_TITLE;
    m_pcTrackUserData->m_bTitleScreen = true;
    m_pcTrackUserData->m_bInPlay = false;
    // Whatever the round still had pending (the start of play, the results) is cancelled, so
    // nothing of it reaches the title or the next round.
    stopAllActionsByTag(STEP_ACTION_TAG);
    // If PrepareToPlay was among the cancelled steps, it can no longer clear this flag, and
    // TriggerToPlay would refuse every later start.
    m_bPlayTransition = false;
    // Leaving a paused round: this layer's own pending steps must run; the title screen resumes
    // the board and the HUD behind the cover.
    resume();
    CCustomAction::PerformTransitionOut(m_pcBlackLayer, 0.0f, FADE_TIME);
    // Must be queued after stopAllActionsByTag, since it carries the same tag and would otherwise
    // be cancelled with the rest.
    RunAfter(FADE_TIME, &CTrackScene::PrepareTitleScreen);
}

void CTrackScene::TriggerToPlay(K_GAME_MODE eMode)
{
    if (m_bPlayTransition) return;
    m_bPlayTransition = true;
    m_pcTrackUserData->m_bTitleScreen = false;
    m_pcTrackUserData->m_eGameMode = eMode;
    m_pcTrackUserData->m_nDailyDay = CDailyChallenge::NO_DAY;
    m_pcCommonUserData->m_bExitedPlay = false;
    m_pcCommonUserData->IncreaseTotalPlayGlobal();
    m_pcCommonUserData->SaveData();
    const char* pszMode = (eMode >= 0 && eMode < static_cast<int>(GAME_MODE_TEXT.size())) ? GAME_MODE_TEXT[eMode] : "";
    AnalyticsX::sharedAnalyticsX()->reportEvent("ui_action", "button_press", pszMode, "");
    CCustomAction::PerformTransitionOut(m_pcBlackLayer, 0.0f, FADE_TIME);
    RunAfter(FADE_TIME, &CTrackScene::PrepareToPlay);
}

// A game of the normal rules on today's boards.
void CTrackScene::TriggerToPlayDaily()
{
    if (m_bPlayTransition)
        return;
    TriggerToPlay(K_GAME_MODE_MINIGAME);
    m_pcTrackUserData->m_nDailyDay = CDailyChallenge::Today();
}

void CTrackScene::PrepareToPlay()
{
    m_bPlayTransition = false;
    CTransitionHelper::getInstance()->AudioSFXPlay("sfx_ui.wav", false);
    m_pcBoard->PrepareToPlay();
    m_pcHUD->PrepareToPlay();
    CCustomAction::PerformTransitionIn(m_pcBlackLayer, 0.0f, FADE_TIME);
    RunAfter(FADE_TIME, &CTrackScene::PerformToPlay);
}

void CTrackScene::PerformToPlay()
{
    m_pcBoard->PerformToPlay();
    m_pcHUD->PerformToPlay();
    // m_bInPlay turns true only when this wait is over, in PerformPlaying.
    RunAfter(COUNT_DOWN_TIME, &CTrackScene::PerformPlaying);
}

void CTrackScene::PerformPlaying()
{
    CTransitionHelper::getInstance()->AudioBGMPlay(K_BGM_MAIN);
    m_pcBoard->PerformPlaying();
    m_pcHUD->PerformPlaying();
    m_pcTrackUserData->m_bInPlay = true;
}

void CTrackScene::TriggerGameOver(float fDelay)
{
    m_pcTrackUserData->m_bInPlay = false;
    CTransitionHelper::getInstance()->PokeAdsInterstitialCache("gameover", false);
    // The results come one fade time after the requested delay: fDelay = 1.0 shows them after 1.2
    // s, while m_bInPlay is already false from the call on.
    RunAfter(fDelay + FADE_TIME, &CTrackScene::PerformGameOver);
}

void CTrackScene::PerformGameOver() { m_pcHUD->DisplayGameOver(); }

void CTrackScene::PokeScoreDisplay(int nScore)
{
    if (m_pcHUD)
        m_pcHUD->PokeScoreDisplay(nScore);
}

void CTrackScene::PokeDifficulty(int nLevel)
{
    if (m_pcHUD)
        m_pcHUD->PokeDifficulty(nLevel);
}

void CTrackScene::PokeScreenFlash()
{
    // The layer is hidden between flashes, so it has to be shown before fading: 0.075 s up and
    // 0.075 s down, 0.15 s in all.
    m_pcFlashLayer->runAction(eng::Sequence::create({
        eng::Show::create(),
        eng::FadeTo::create(FLASH_TIME, 255),
        eng::FadeTo::create(FLASH_TIME, 0),
        eng::Hide::create(),
    }));

    std::vector<eng::FiniteTimeAction*> vecMoves;
    // MoveTo takes absolute positions, so the random offsets do not add up and the scene stays
    // within 2 design units of its place on each axis.
    for (int i = 0; i < SHAKE_OFFSETS; ++i) {
        const float dx = ShakeOffset();
        const float dy = ShakeOffset();
        vecMoves.push_back(eng::MoveTo::create(SHAKE_STEP_TIME, eng::Vec2(dx, dy)));
    }
    // Brings the scene back to the origin; without it the screen would stay at the last random
    // offset. The shake takes 10 moves of 0.033 s, 0.33 s in all.
    vecMoves.push_back(eng::MoveTo::create(SHAKE_STEP_TIME, eng::Vec2(0, 0)));
    runAction(eng::Sequence::create(vecMoves));
}

void CTrackScene::BroadcastPause(bool, bool bWithAd)
{
    m_pcBoard->BroadcastPause();
    m_pcHUD->BroadcastPause();
    // Holds the steps queued on the scene itself, such as the countdown; the board and the HUD are
    // told separately above.
    pause();
    if (bWithAd) CTransitionHelper::getInstance()->PokeAdsBoxPause(true);
}

void CTrackScene::BroadcastResume(bool, bool bWithAd)
{
    m_pcBoard->BroadcastResume();
    m_pcHUD->BroadcastResume();
    resume();
    if (bWithAd) CTransitionHelper::getInstance()->PokeAdsBoxPause(false);
}

void CTrackScene::OnKeyBack()
{
    if (m_pcTrackUserData->m_bTitleScreen) {
        if (CPopUpDialogExit* pcDialog = CPopUpDialogExit::create(false)) {
            pcDialog->SetLeavePlayHandler([this] { m_pcHUD->MCB_PlayExit(nullptr); });
            CTransitionHelper::getInstance()->GetCurrentSceneChild()->addChild(pcDialog, DIALOG_TAG_EXIT, DIALOG_TAG_EXIT);
        }
        return;
    }
    TriggerTitleScreen();
    CTransitionHelper::getInstance()->PokeAdsBoxPause(false);
}

void CTrackScene::OnKeyMenu() { OnKeyBack(); }
