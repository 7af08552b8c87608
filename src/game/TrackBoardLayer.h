#pragma once
// The layer the puzzle is played on: the question area with the link displays and the timer row,
// the spot grid, the glowing trace line, the freeze power-up and the tutorial hands.
//
// It turns the player's drag into a trace of cells, has the model judge it on lift, starts the next
// board when every link is found, runs the 12-second board clock and ends the game when it runs out.
// The game scene creates it once and moves it through title, getting ready and play. All its nodes
// belong to its own node tree; the layer keeps plain pointers. Main thread only.

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "game/BoardHitTest.h"
#include "game/model/TrackTypes.h"
#include "game/model/RoundClock.h"

#include <climits>
#include <cstdint>
#include <map>
#include <vector>

namespace eng {
class Event;
class Node;
class ProgressBar;
class Sprite;
class Touch;
}  // namespace eng

class CCommonUserData;
class CScoreTableClient;
class CCustomMesh;
class CMenuItemSpriteBounce;
class CTrackBoardListener;
class CTrackUserData;
class CTransitionHelper;

class CTrackBoardLayer : public eng::Layer {
public:
    static constexpr float BOARD_TIME = CRoundClock::BOARD_TIME;
    static constexpr float WARNING_TIME = 4.0f;        // ticking and red bars from here on
    static constexpr float BOARD_SWITCH_TIME = 0.416f; // input locked between two boards
    static constexpr float GAME_OVER_DELAY = 4.0f;     // missed links blink before the results
    static constexpr int MAX_TOUCHES = 5;
    static constexpr int TIME_BAR_ACTION_TAG = 111;

    // rect: centre x and y in origin, width and height in size (the game scene passes the screen).
    // The flag has no effect. hud may be null; every call to it is skipped then.
    // pcListener (not owned; may be null) hears what the screen above shows: the game scene.
    static CTrackBoardLayer* createTrackBoardLayer(const eng::Rect& rect, bool bFlag, CTrackBoardListener* pcListener);

    // Called by the game scene.
    void PrepareTitleScreen();
    void PerformTitleScreen(int nStep);
    void PrepareToPlay();
    void PerformToPlay();
    void PerformPlaying();
    void BroadcastPause();
    void BroadcastResume();

    // Called back by the model.
    void Mode01_CreateNodes();
    void Mode01_RefreshNodes();

    void ResetPlayData();
    void TriggerGameOver();
    void Mode01_FreezeTime(eng::Node* pSender);

    void update(float dt) override;

    // Read-outs for the scene, the HUD and tests.
    bool IsFreezeAvailable() const { return m_cClock.IsFreezeAvailable(); }
    bool IsFreezeActive() const { return m_cClock.IsFrozen(); }
    bool IsInputLocked() const { return m_bInputLocked; }
    bool IsGameOver() const { return m_bGameOver; }
    float GetTimeLeft() const { return m_cClock.TimeLeft(); }
    const std::vector<SIntPoint>& GetTrace() const { return m_vecTrace; }
    int GetColorIndex() const { return m_nColorIndex; }
    eng::Vec2 GetCellPosition(int x, int y) const;  // centre of a cell of the current board, layer space
    CCustomMesh* GetLineMesh() const { return m_pcLineMesh; }
    eng::Node* GetQuestionNode() const { return m_pcQuestionNode; }
    eng::Node* GetBoardNode() const { return m_pcBoardNode; }
    eng::ProgressBar* GetTimeBar() const { return m_pcTimeBar; }
    eng::ProgressBar* GetTimeBarWarning() const { return m_pcTimeBarWarning; }
    eng::ProgressBar* GetFreezeBar() const { return m_pcFreezeBar; }
    eng::Sprite* GetTimerIconWarning() const { return m_pcTimerIconWarning; }
    CMenuItemSpriteBounce* GetFreezeButton() const { return m_pcFreezeButton; }
    eng::Node* GetFreezeHint() const { return m_pcFreezeHint; }
    eng::Sprite* GetHandTrace() const { return m_pcHandTrace; }
    eng::Sprite* GetHandFreeze() const { return m_pcHandFreeze; }
    eng::Node* GetBackground() const { return m_pcBackground; }

    bool m_bPlaying = false;  // set by PerformPlaying; the game scene clears it on the way to the title

protected:
    CTrackBoardLayer() = default;
    ~CTrackBoardLayer() override;
    bool initTrackBoardLayer(const eng::Rect& rect, bool bFlag, CTrackBoardListener* pcListener);

private:
    static constexpr int EMPTY_TOUCH_SLOT = INT_MIN;
    static constexpr int SWITCH_ACTION_TAG = 112;
    static constexpr int TUTORIAL_GAMES = 3;  // the tutorial hands show in the first games only

    static CTransitionHelper* Transition();

    // Set-up (TrackBoardLayer.cpp).
    void BuildBackground();
    void BuildTimerRow();
    void BuildFreezeControls();
    eng::Sprite* CreateHand(const eng::Vec2& position);  // a tutorial hand, transparent
    void Mode01_Initialize();
    // Warms the pet's textures: one character entity wears every predefined look once.
    void Mode01_PreloadTextures();
    void Mode01_ResetNodes();
    // The background, the question and the grid shown or hidden together.
    void ShowBoard(bool bShow);
    void Mode01_PrepareToPlay();
    void StartTraceTutorial();

    // Clock, freeze and game over (TrackBoardLayerClock.cpp).
    void Mode01_Update(float dt);
    void Mode01_DisplayLastAnswer();
    void RestartBoardTimer();
    void ShowTimeWarning();
    void StopTickSound();
    void StopTimeBars();

    // Touches and tracing (TrackBoardLayerTrace.cpp).
    void OnTouchesBegan(const std::vector<eng::Touch*>& vecTouches, eng::Event* pEvent);
    void OnTouchesMoved(const std::vector<eng::Touch*>& vecTouches, eng::Event* pEvent);
    void OnTouchesEnded(const std::vector<eng::Touch*>& vecTouches, eng::Event* pEvent);
    bool IsTouchPlayable() const;
    eng::Touch* TracingTouch() const;
    void ForgetTouch(int nId);
    void ForgetLiftedTouches();
    void Mode01_TouchesBegan();
    void Mode01_TouchesMoved();
    void Mode01_TouchesEnded(eng::Touch* pTouch);
    void CollectHitCells(int nRows, int nColumns);
    void CollectHitList(std::vector<SIntPoint>& vecHits);
    void HideUnclaimedFrames();
    void Mode01_BoardSolved();

    bool m_bInputLocked = false;
    bool m_bBoardSwitching = false;
    eng::Node* m_pcQuestionNode = nullptr;
    eng::Node* m_pcBoardNode = nullptr;
    CCustomMesh* m_pcLineMesh = nullptr;
    eng::Vec2 m_ptLineStart;
    eng::Vec2 m_ptLineEnd;
    int m_nColorIndex = 0;
    SIntPoint m_ptStartCell;
    std::vector<SIntPoint> m_vecTrace;
    eng::Vec2 m_ptQuestionCenter;
    eng::Rect m_rectQuestionArea;
    eng::Vec2 m_ptGridCenter;
    eng::Sprite* m_pcFreezeSprite = nullptr;
    eng::ProgressBar* m_pcFreezeBar = nullptr;
    eng::ProgressBar* m_pcTimeBar = nullptr;
    eng::ProgressBar* m_pcTimeBarWarning = nullptr;
    eng::Sprite* m_pcTimerIconWarning = nullptr;
    std::vector<std::vector<eng::Vec2>> m_vecLinkLayouts;
    CMenuItemSpriteBounce* m_pcFreezeButton = nullptr;
    eng::Node* m_pcFreezeHint = nullptr;
    eng::Sprite* m_pcHandFreeze = nullptr;
    eng::Sprite* m_pcHandTrace = nullptr;
    CCommonUserData* m_pcCommonUserData = nullptr;
    CScoreTableClient* m_pcScoreTableClient = nullptr;
    CTrackUserData* m_pcTrackUserData = nullptr;
    CTrackBoardListener* m_pcListener = nullptr;
    eng::Node* m_pcBackground = nullptr;
    std::map<int, eng::Touch*> m_mapTouches;  // retained
    int m_nTouchIds[MAX_TOUCHES] = {};
    CRoundClock m_cClock;  // the board's time left and the round's freeze
    unsigned int m_nTickSoundId = 0;
    bool m_bGameOver = false;
    bool m_bTimeWarningShown = false;  // the last-seconds warning ran on this board (sound or not)
    std::vector<SIntPoint> m_vecHits;        // hit list of the latest move, kept to avoid allocations
    std::vector<eng::Vec2> m_vecSamples;     // the line's sample points in world space, likewise
    CBoardHitTest m_hitTest;                 // open cells with their world hit boxes, for the latest touch
};
