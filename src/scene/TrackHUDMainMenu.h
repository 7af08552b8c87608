#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/scene/Layer.h"

namespace eng {
class Node;
}

class CCommonUserData;
class CTrackUserData;
class CTrackBoardLayer;

// The HUD layer of the game scene: the title layer, the playing layer and the game-over layer,
// shown one at a time, plus the pause handling of a round.
class CTrackHUDMainMenu : public eng::Layer {
public:
    // rect: origin holds the centre, size the HUD's size.
    static CTrackHUDMainMenu* createHUD(const eng::Rect& rect);
    bool initHUD(const eng::Rect& rect);

    void SetTrackBoardLayer(CTrackBoardLayer* pcBoard) { m_pcBoard = pcBoard; }
    CTrackBoardLayer* GetTrackBoardLayer() const { return m_pcBoard; }
    // The screen-size layer given by the game scene, a child of the HUD at z-order 8.
    void SetTopLayer(eng::Layer* pcTopLayer) { m_pcTopLayer = pcTopLayer; }
    eng::Layer* GetTopLayer() const { return m_pcTopLayer; }

    // Title screen.
    void DisplayTitleScreen();
    void PlayEnteringSound();
    void MCB_TitleScreenPlay(eng::Node* pSender);
    void MCB_TitleScreenMoreGames(eng::Node* pSender);
    void MCB_TitleScreenShare(eng::Node* pSender);
    void MCB_TitleScreenFacebook(eng::Node* pSender);
    void MCB_TitleScreenGameCenter(eng::Node* pSender);
    void MCB_TitleScreenSetting(eng::Node* pSender);
    void MCB_TitleScreenLeaderboard(eng::Node* pSender);
    void ACB_SaveLeaderboardName(const std::string& strName);
    void TriggerSharingScreenShot();
    void TriggerSharingShow();

    // Playing.
    void PrepareToPlay();
    void PerformToPlay();
    void PerformPlaying();
    void PokeScoreDisplay(int nScore);
    void PokeDifficulty(int nLevel);
    // The pause button's callback; null sender when the app goes to the background.
    void MCB_PlayPause(eng::Node* pSender);
    void MCB_PlayExit(eng::Node* pSender);
    void BroadcastPause();
    void BroadcastResume();
    bool IsPausedByButton() const { return m_bPausedByButton; }
    bool IsPaused() const { return m_bPaused; }

    // Game over.
    void DisplayGameOver();

    void update(float dt) override;

protected:
    CCommonUserData* m_pcCommonUserData = nullptr;
    CTrackUserData* m_pcTrackUserData = nullptr;
    float m_fStepAccumulator = 0.0f;
    bool m_bPausedByButton = false;
    bool m_bPaused = false;
    CTrackBoardLayer* m_pcBoard = nullptr;
    eng::Layer* m_pcTopLayer = nullptr;
    float m_fVerticalMargin = 0.0f;
    float m_fLogoHeight = 0.0f;
};
