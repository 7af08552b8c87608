#pragma once
// The HUD layer of the game scene. It carries three screen layers shown one at a time: the title
// layer (background, logo drop, play and captioned buttons, corner buttons, the name bar), the
// playing layer (the bar with score and chillies and the pause button over a dim layer) and the
// game-over layer (the results panel with its pet, the count-up of score and best, the new-best
// badge and the result buttons). It also pauses and resumes a round, and writes the title and
// results pictures for sharing. Built once with the game scene; main thread only.

#include <memory>
#include <string>

#include "engine/base/Rect.h"
#include "engine/scene/Layer.h"

namespace eng {
class ColorLayer;
class FiniteTimeAction;
class Label;
class NineSlice;
class Node;
class Sprite;
}  // namespace eng

class CCharacterEntity;
class CCommonUserData;
class CCustomKeyboardTTF;
class CMenuItemSpriteBounce;
class CTrackBoardLayer;
class CTrackScene;
class CTrackUserData;
class CScreenShotWriter;

class CTrackHUDMainMenu : public eng::Layer {
public:
    static constexpr int CHILLI_COUNT = 7;
    static constexpr int SCORE_BOINK_TAG = 400;
    // The title's pictures, on the title layer and on its copy for the shared picture.
    static constexpr int TITLE_BACKGROUND_TAG = 410;
    static constexpr int TITLE_LOGO_TAG = 411;
    static constexpr int TITLE_PLAY_PICTURE_TAG = 412;

    // The buttons of the title screen.
    enum ETitleButton {
        TITLE_BUTTON_PLAY,
        TITLE_BUTTON_MORE_GAMES,
        TITLE_BUTTON_SHARE,
        TITLE_BUTTON_LIKE,
        TITLE_BUTTON_GAME_SERVICES,
        TITLE_BUTTON_SETTING,
        TITLE_BUTTON_LEADERBOARD,
        TITLE_BUTTON_DAILY,
        TITLE_BUTTON_COUNT,
    };
    // The buttons of the results panel.
    enum EGameOverButton {
        GAME_OVER_BUTTON_SHARE,
        GAME_OVER_BUTTON_RETRY,
        GAME_OVER_BUTTON_RATE,
        GAME_OVER_BUTTON_CLOSE,
        GAME_OVER_BUTTON_COUNT,
    };
    // The results count: one step every 1/30 s.
    static constexpr float GAME_OVER_STEP_TIME = 0.033333f;
    // Tag of the HUD's own actions that drive the results, stopped when the game-over layer goes.
    static constexpr int GAME_OVER_ACTION_TAG = 410;
    static constexpr int GAME_OVER_PANEL_TAG = 2;
    // The happy motions the results pet may play (one picked at random, looped).
    static constexpr int GAME_OVER_MOTION_COUNT = 6;
    static const int GAME_OVER_MOTIONS[GAME_OVER_MOTION_COUNT];
    // The picture of the results shared from the panel, in the cache folder.
    static constexpr const char* SCORE_PICTURE = "screen_shot/panel_score.png";

    ~CTrackHUDMainMenu() override;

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
    void MCB_TitleScreenDaily(eng::Node* pSender);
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
    void ACB_DisplayGameOverScorePanel();
    void ACB_DisplayGameOverScoreUpdate();
    void ACB_DisplayGameOverNewBestScore();
    void ACB_DisplayGameOverShareBestScore();
    void ACB_DisplayGameOverComplete();
    void ACB_DisplayGameOverButtons();
    // One step of the count.
    void UpdateGameOverLayer(float fStep);
    void MCB_GameOverShareScore(eng::Node* pSender);
    void MCB_GameOverRetry(eng::Node* pSender);
    void MCB_GameOverRate(eng::Node* pSender);
    void MCB_GameOverExit(eng::Node* pSender);
    // Renders the dummy panel and hands its pixels to the writer (encoded and saved off the main thread).
    void TakeGameOverScorePanelScreenShot();
    // A copy of the results panel for the shared picture (badge always shown, no buttons), not in the scene.
    eng::Node* CreateGameOverScorePanelDummy(int nBest, int nScore) const;
    // Caption and frame of the share, retry or rate button in a language, the caption fitted to the frame.
    struct SButtonFace {
        eng::Label* m_pcCaption = nullptr;
        eng::NineSlice* m_pcFrame = nullptr;
    };
    static SButtonFace CreateGameOverButtonFace(EGameOverButton eButton, int nLanguage);
    // The "*NEW*" badge in a language, fitted to its room: it ends left of a three-digit best score
    // centred 83 points to its right.
    static constexpr float GAME_OVER_BADGE_ROOM = 82.0f;
    static eng::Label* CreateGameOverNewBestBadge(int nLanguage);
    // The day's page of the configured score server ("/daily/YYYY-MM-DD" at the server's root),
    // empty without a server.
    static std::string DailyPageUrl(const std::string& strServerUrl, int nDay);
    // Waits for the results picture to be on disk; whether it was written.
    bool WaitForScreenShot();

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
    eng::ColorLayer* GetGameOverDimLayer() const { return m_pcGameOverDimLayer; }
    eng::Node* GetGameOverPanel() const { return m_pcGameOverPanel; }
    CCharacterEntity* GetGameOverPet() const { return m_pcGameOverPet; }
    eng::Label* GetGameOverScoreValue() const { return m_pcGameOverScoreValue; }
    eng::Label* GetGameOverBestValue() const { return m_pcGameOverBestValue; }
    eng::Label* GetGameOverNewBest() const { return m_pcGameOverNewBest; }
    CMenuItemSpriteBounce* GetGameOverButton(EGameOverButton eButton) const { return m_pcGameOverButtons[eButton]; }
    bool IsGameOverShown() const { return m_pcGameOverLayer != nullptr && m_pcGameOverLayer->isVisible(); }
    bool IsGameOverCounting() const { return m_bGameOverCounting; }
    int GetGameOverShownScore() const { return m_nGameOverShownScore; }
    int GetGameOverShownBest() const { return m_nGameOverShownBest; }

protected:
    CTrackHUDMainMenu() = default;

private:
    CMenuItemSpriteBounce* CreateTitleButton(ETitleButton eButton, eng::Node* pcImage, float fX, float fY,
                                             bool bMirrorWobble, void (CTrackHUDMainMenu::*pfnCallback)(eng::Node*));
    // A blue captioned button, or an orange one (bOrange).
    CMenuItemSpriteBounce* CreateCaptionedButton(ETitleButton eButton, const char* pszCaption, float fX, float fY,
                                                 bool bMirrorWobble, void (CTrackHUDMainMenu::*pfnCallback)(eng::Node*),
                                                 bool bOrange = false);
    void CreateNameBar();
    void AddTitleBackground(eng::Node* pcParent) const;
    void ShowScreenLayers(bool bTitle, bool bPlaying, bool bGameOver);
    void RunLogoDrop();
    // Reports a press of the named button to analytics.
    static void ReportButton(const char* pszLabel);
    // One of the ten share texts at random, a space and the game's short link.
    static std::string RandomShareText();
    // The daily game's result line: date, the day's score, streak, a square per board, and the
    // day's page on the score server when one is configured. Never the player's name.
    std::string DailyShareText() const;
    // The panel's parts that the results panel and its copy for sharing both carry.
    struct SScorePanelParts {
        eng::Node* m_pcBackground = nullptr;
        eng::Label* m_pcScoreValue = nullptr;
        eng::Label* m_pcBestValue = nullptr;
        eng::Label* m_pcNewBest = nullptr;
        eng::Label* m_pcTitle = nullptr;
        eng::Label* m_pcBestCaption = nullptr;
        eng::Label* m_pcDay = nullptr;  // the daily game's date
    };
    static SScorePanelParts BuildScorePanel(eng::Node* pcPanel);
    static void AddDayLabel(SScorePanelParts& parts);
    // The panel of a normal game (nDailyDay NO_DAY: title, best score), or of a daily game: the
    // day's title (practice when the day's attempt was already in) and date, the streak in the
    // best score's box.
    static void ShowResultsFace(const SScorePanelParts& parts, int nDailyDay, bool bPractice);
    // The daily game's streak as the results show it, or the best before the round.
    int GameOverShownBest() const;
    // A pet placed on the panel background; null when none can be made.
    static CCharacterEntity* AddGameOverPet(eng::Node* pcBackground);
    void CreateGameOverButtons(eng::Node* pcBackground);
    CMenuItemSpriteBounce* CreateGameOverButton(EGameOverButton eButton, eng::Node* pcImage, float fX, float fY,
                                                void (CTrackHUDMainMenu::*pfnCallback)(eng::Node*));
    void RunGameOverSteps(eng::FiniteTimeAction* pcSteps);
    // Stops what drives the results: pending steps and the count.
    void StopGameOver();

    CCommonUserData* m_pcCommonUserData = nullptr;
    CTrackUserData* m_pcTrackUserData = nullptr;
    float m_fStepAccumulator = 0.0f;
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
    eng::ColorLayer* m_pcGameOverDimLayer = nullptr;
    eng::Node* m_pcGameOverPanel = nullptr;
    CCharacterEntity* m_pcGameOverPet = nullptr;
    eng::Label* m_pcGameOverScoreValue = nullptr;
    eng::Label* m_pcGameOverBestValue = nullptr;
    eng::Label* m_pcGameOverNewBest = nullptr;
    SScorePanelParts m_sGameOverParts;
    CMenuItemSpriteBounce* m_pcGameOverButtons[GAME_OVER_BUTTON_COUNT] = {};
    bool m_bGameOverCounting = false;
    bool m_bGameOverBestRises = false;
    int m_nGameOverShownScore = 0;
    int m_nGameOverFinalScore = 0;
    int m_nGameOverShownBest = 0;
    std::unique_ptr<CScreenShotWriter> m_pcScreenShotWriter;
};
