#pragma once
// The HUD layer of the game scene. It carries three screen layers shown one at a time: the title
// layer (background, logo drop, play and captioned buttons, corner buttons, the name bar), the
// playing layer (the bar with score and chillies and the pause button over a dim layer) and the
// game-over layer. It also pauses and resumes a round, and writes the title screenshot for
// sharing. Built once with the game scene; main thread only.

#include <string>

#include "engine/base/Rect.h"
#include "engine/scene/Layer.h"

namespace eng {
class ColorLayer;
class Label;
class Node;
class Sprite;
}  // namespace eng

class CCommonUserData;
class CCustomKeyboardTTF;
class CMenuItemSpriteBounce;
class CTrackBoardLayer;
class CTrackScene;
class CTrackUserData;

class CTrackHUDMainMenu : public eng::Layer {
public:
    static constexpr int CHILLI_COUNT = 7;
    static constexpr int SCORE_BOINK_TAG = 400;

    // The buttons of the title screen.
    enum ETitleButton {
        TITLE_BUTTON_PLAY,
        TITLE_BUTTON_MORE_GAMES,
        TITLE_BUTTON_SHARE,
        TITLE_BUTTON_LIKE,
        TITLE_BUTTON_GAME_SERVICES,
        TITLE_BUTTON_SETTING,
        TITLE_BUTTON_LEADERBOARD,
        TITLE_BUTTON_COUNT,
    };

    // rect: origin holds the centre, size the HUD's size.
    static CTrackHUDMainMenu* createHUD(const eng::Rect& rect);
    bool initHUD(const eng::Rect& rect);

    void SetTrackBoardLayer(CTrackBoardLayer* pcBoard) { m_pcBoard = pcBoard; }
    CTrackBoardLayer* GetTrackBoardLayer() const { return m_pcBoard; }
    // The screen-size layer given by the game scene, a child of the HUD at z-order 8.
    void SetTopLayer(eng::Layer* pcTopLayer) { m_pcTopLayer = pcTopLayer; }
    eng::Layer* GetTopLayer() const { return m_pcTopLayer; }

    // Title screen.
    void CreateTitleScreenLayer();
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
    // Writes the title copy to the cache's "screen_shot/panel_title.png"; shares 0.66 s later.
    void TriggerSharingScreenShot();
    void TriggerSharingShow();
    // A clean copy of the title screen (background, logo, play picture), not in the scene.
    eng::Node* CreatePanelTitleDummy() const;

    // Playing.
    void CreatePlayingLayer();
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
    void CreateGameOverLayer();
    void DisplayGameOver();
    void ACB_DisplayGameOverHideUI();

    void update(float dt) override;

    // Read-outs for the scene, the desktop drivers and tests.
    eng::Layer* GetTitleLayer() const { return m_pcTitleLayer; }
    eng::Layer* GetPlayingLayer() const { return m_pcPlayingLayer; }
    eng::Layer* GetGameOverLayer() const { return m_pcGameOverLayer; }
    bool IsTitleShown() const;
    bool IsPlayingShown() const;
    eng::Sprite* GetLogo() const { return m_pcLogo; }
    float GetLogoHeight() const { return m_fLogoHeight; }
    CCustomKeyboardTTF* GetNameField() const { return m_pcNameField; }
    CMenuItemSpriteBounce* GetTitleButton(ETitleButton eButton) const { return m_pcTitleButtons[eButton]; }
    CMenuItemSpriteBounce* GetPlayButton() const { return m_pcTitleButtons[TITLE_BUTTON_PLAY]; }
    eng::ColorLayer* GetPlayingDimLayer() const { return m_pcPlayingDimLayer; }
    int GetPlayingDimOpacity() const;
    eng::Label* GetScoreLabel() const { return m_pcScoreLabel; }
    eng::Sprite* GetChilli(int nIndex) const { return m_pcChilliSprites[nIndex]; }
    CMenuItemSpriteBounce* GetPauseButton() const { return m_pcPauseButton; }

    // The game scene when it is the current screen, else null.
    static CTrackScene* CurrentTrackScene();

protected:
    CTrackHUDMainMenu() = default;

private:
    CMenuItemSpriteBounce* CreateTitleButton(ETitleButton eButton, eng::Node* pcImage, float fX, float fY,
                                             bool bMirrorWobble, void (CTrackHUDMainMenu::*pfnCallback)(eng::Node*));
    CMenuItemSpriteBounce* CreateCaptionedButton(ETitleButton eButton, const char* pszCaption, float fX, float fY,
                                                 bool bMirrorWobble, void (CTrackHUDMainMenu::*pfnCallback)(eng::Node*));
    void CreateNameBar();
    void AddTitleBackground(eng::Node* pcParent) const;
    void ShowScreenLayers(bool bTitle, bool bPlaying, bool bGameOver);
    void RunLogoDrop();

    CCommonUserData* m_pcCommonUserData = nullptr;
    CTrackUserData* m_pcTrackUserData = nullptr;
    bool m_bPausedByButton = false;
    bool m_bPaused = false;
    CTrackBoardLayer* m_pcBoard = nullptr;
    eng::Layer* m_pcTopLayer = nullptr;
    float m_fVerticalMargin = 0.0f;
    float m_fLogoHeight = 0.0f;
    eng::Layer* m_pcTitleLayer = nullptr;
    eng::Sprite* m_pcLogo = nullptr;
    CCustomKeyboardTTF* m_pcNameField = nullptr;
    CMenuItemSpriteBounce* m_pcTitleButtons[TITLE_BUTTON_COUNT] = {};
    eng::Layer* m_pcPlayingLayer = nullptr;
    eng::ColorLayer* m_pcPlayingDimLayer = nullptr;
    eng::Label* m_pcScoreLabel = nullptr;
    eng::Sprite* m_pcChilliSprites[CHILLI_COUNT] = {};
    CMenuItemSpriteBounce* m_pcPauseButton = nullptr;
    eng::Layer* m_pcGameOverLayer = nullptr;
};
