#pragma once

#include "app/GameLayer.h"
#include "engine/base/Rect.h"
#include "game/TrackBoardListener.h"
#include "storage/GameModes.h"

namespace eng {
class ColorLayer;
class Layer;
}  // namespace eng

class CCommonUserData;
class CTrackUserData;
class CTrackBoardLayer;
class CTrackHUDMainMenu;

// The game's one real screen: owns the board and the HUD and moves both through
// title -> getting ready -> playing -> game over -> retry or title, each step behind a black fade.
// It hears its board's news (CTrackBoardListener) and passes the score and difficulty to the HUD.
class CTrackScene : public CGameLayer, public CTrackBoardListener {
public:
    // Local z-order and tag of the children.
    static constexpr int BOARD_TAG = 1;
    static constexpr int HUD_TAG = 3;
    static constexpr int BLACK_LAYER_TAG = 4;
    static constexpr int FLASH_LAYER_TAG = 5;
    static constexpr int TOP_LAYER_Z = 8;
    static constexpr int DIALOG_TAG_EXIT = 7;
    static constexpr int STEP_ACTION_TAG = 0x5743;

    static CTrackScene* create();
    // The game scene when it is the current screen, else null.
    static CTrackScene* GetRunning();

    // Per scene kind: silent music and the effects preloaded / unloaded.
    static void loadResources();
    static void releaseResources();

    // Builds HUD and board and shows the title screen; called right after the scene is added.
    void BuildLayers();

    void TriggerToPlay(K_GAME_MODE eMode);
    // Starts today's daily challenge (CDailyChallenge::Today()).
    void TriggerToPlayDaily();
    void TriggerTitleScreen();
    void TriggerGameOver(float fDelay) override;
    void PokeScreenFlash() override;
    void PokeScoreDisplay(int nScore) override;
    void PokeDifficulty(int nLevel) override;
    void BroadcastPause(bool bIgnored, bool bWithAd);
    void BroadcastResume(bool bIgnored, bool bWithAd);

    void OnKeyBack() override;
    void OnKeyMenu() override;

    CTrackBoardLayer* GetTrackBoardLayer() const { return m_pcBoard; }
    CTrackHUDMainMenu* GetTrackHUDMainMenu() const { return m_pcHUD; }

    // Steps, each run by an action on the scene.
    void PrepareTitleScreen();
    void ACB_PerformTitleScreen(eng::Node* pSender, void* pData);
    void PrepareToPlay();
    void PerformToPlay();
    void PerformPlaying();
    void PerformGameOver();

    bool IsTitleTransition() const { return m_bTitleTransition; }
    bool IsPlayTransition() const { return m_bPlayTransition; }

private:
    bool init() override;
    // Runs one step of the round after fDelay; every such pending step carries STEP_ACTION_TAG.
    void RunAfter(float fDelay, void (CTrackScene::*pfnStep)());

    CCommonUserData* m_pcCommonUserData = nullptr;
    CTrackUserData* m_pcTrackUserData = nullptr;
    eng::Rect m_rectHUD;    // origin holds the centre
    eng::Rect m_rectBoard;  // origin holds the centre
    eng::ColorLayer* m_pcBlackLayer = nullptr;
    eng::ColorLayer* m_pcFlashLayer = nullptr;
    CTrackHUDMainMenu* m_pcHUD = nullptr;
    CTrackBoardLayer* m_pcBoard = nullptr;
    eng::Layer* m_pcTopLayer = nullptr;
    bool m_bTitleTransition = false;
    bool m_bPlayTransition = false;
};
