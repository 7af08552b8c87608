// The board clock: warnings in the last seconds, the freeze, time-up with the best score, the missed
// links blinking, and pause.

#include "BoardFixture.h"

#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "engine/io/Files.h"
#include "ui/MenuItemSpriteBounce.h"

#include <cmath>

namespace {

using TimerTest = BoardFixture;

// Plays the board in simulated time and checks what its twelve-second clock does to warnings,
// freeze, scores and missed links. StartGame() runs through the count-down and puts up the first
// board, and Step() then advances the clock frame by frame, so the durations in a test add up
// against twelve seconds. Solving a board brings the next one with a full clock. Sounds are
// counted with two ProbeEffectId() calls; the second probe takes an id itself, hence the extra
// minus one. The helper here looks for the save file that SetUp() deletes, so finding it means the
// running test wrote it.
bool SaveFileExists()
{
    return eng::context().files().exists(eng::context().files().writablePath() + CCommonUserData::SAVE_FILE_NAME);
}

TEST_F(TimerTest, WarningsComeOnceInTheLastFourSeconds)
{
    StartGame();
    const eng::Vec2 handStart = m_pBoard->GetHandFreeze()->position();
    // Leaves 4.1 of the 12 seconds, just before the warning; the next half second brings it to
    // 3.6.
    Step(7.9f);
    EXPECT_EQ(m_pBoard->GetTimeBarWarning()->opacity(), 0);
    EXPECT_EQ(m_pBoard->GetTimerIconWarning()->opacity(), 0);
    const unsigned nBefore = ProbeEffectId();
    Step(0.5f);
    EXPECT_EQ(m_pBoard->GetTimeBarWarning()->opacity(), 255);
    EXPECT_EQ(m_pBoard->GetTimerIconWarning()->opacity(), 255);
    EXPECT_EQ(m_pBoard->GetFreezeHint()->opacity(), 255);
    EXPECT_EQ(m_pBoard->GetHandFreeze()->opacity(), 255) << "first games point at the freeze";
    Step(2.0f);
    // With one effect in between, the second probe is two above the first, and taking off the
    // probe's own id leaves 1.
    EXPECT_EQ(ProbeEffectId() - nBefore - 1, 1u) << "the ticking starts once";
    // The hand slid up once and now only bounces around its place.
    EXPECT_LT(std::fabs(m_pBoard->GetHandFreeze()->position().y - handStart.y), 41.0f);

    SolveBoard();
    // SolveBoard() waits half a second, but the new board appears only near the end of that wait,
    // so less than 0.2 seconds are gone from its clock.
    EXPECT_GT(m_pBoard->GetTimeLeft(), 11.8f);
    EXPECT_EQ(m_pBoard->GetTimeBarWarning()->opacity(), 0);
    EXPECT_EQ(m_pBoard->GetFreezeHint()->opacity(), 0);
}

// With sound effects off no tick gets an id; the warning must still run only once.
TEST_F(TimerTest, WithSoundOffTheWarningStillComesOnce)
{
    // Set before the game starts, so the whole warning runs without a sound.
    m_pCommon->SetSettingSFX(0);
    StartGame();
    const eng::Vec2 handStart = m_pBoard->GetHandFreeze()->position();
    Step(10.0f);
    EXPECT_EQ(m_pBoard->GetTimeBarWarning()->opacity(), 255);
    // Two seconds into the warning the hand is still near its place; a slide begun anew on later
    // frames would carry it further away.
    EXPECT_LT(std::fabs(m_pBoard->GetHandFreeze()->position().y - handStart.y), 41.0f);
}

TEST_F(TimerTest, TheTimeBarsRunDownOverTwelveSeconds)
{
    StartGame();
    EXPECT_FLOAT_EQ(m_pBoard->GetTimeBar()->percentage(), 100.0f);
    Step(6.0f);
    // 6 of 12 seconds is half. The tolerance leaves room for the clock advancing in whole frames.
    EXPECT_NEAR(m_pBoard->GetTimeBar()->percentage(), 50.0f, 1.0f);
    // The warning bar runs down along with the normal one while still transparent, so it has the
    // right length when it appears.
    EXPECT_NEAR(m_pBoard->GetTimeBarWarning()->percentage(), 50.0f, 1.0f);
    EXPECT_NEAR(m_pBoard->GetTimeLeft(), 6.0f, 0.05f);
}

TEST_F(TimerTest, FreezeStopsTheClockForTheRestOfTheBoard)
{
    StartGame();
    // Three seconds are left, so the warning and its freeze hint are already showing and the
    // freeze has to remove the hint.
    Step(9.0f);
    ASSERT_TRUE(m_pBoard->IsFreezeAvailable());
    const unsigned nBefore = ProbeEffectId();
    m_pBoard->Mode01_FreezeTime(nullptr);
    EXPECT_EQ(ProbeEffectId() - nBefore - 1, 1u) << "the freeze sound";
    EXPECT_TRUE(m_pBoard->IsFreezeActive());
    EXPECT_FALSE(m_pBoard->GetFreezeButton()->isVisible());
    EXPECT_EQ(m_pBoard->GetFreezeHint()->opacity(), 0);
    const float fBar = m_pBoard->GetTimeBar()->percentage();
    const float fLeft = m_pBoard->GetTimeLeft();
    // Longer than the three seconds left: without the freeze the game would be over here.
    Step(5.0f);
    EXPECT_FLOAT_EQ(m_pBoard->GetTimeBar()->percentage(), fBar);
    EXPECT_FLOAT_EQ(m_pBoard->GetTimeBarWarning()->percentage(), fBar);
    EXPECT_FLOAT_EQ(m_pBoard->GetTimeLeft(), fLeft);
    EXPECT_TRUE(m_pBoard->GetFreezeBar()->isVisible());
    EXPECT_FLOAT_EQ(m_pBoard->GetFreezeBar()->percentage(), 100.0f);
    EXPECT_FALSE(m_pBoard->IsGameOver());

    // The freeze ends with the board it was used on. The next board starts with a full, running
    // clock, but the freeze stays spent.
    SolveBoard();
    EXPECT_FALSE(m_pBoard->IsFreezeActive());
    EXPECT_FALSE(m_pBoard->IsFreezeAvailable());
    EXPECT_FALSE(m_pBoard->GetFreezeBar()->isVisible());
    EXPECT_GT(m_pBoard->GetTimeLeft(), 11.9f);
    m_pBoard->Mode01_FreezeTime(nullptr);
    EXPECT_FALSE(m_pBoard->IsFreezeActive()) << "one freeze per game";
    Step(12.0f);
    EXPECT_TRUE(m_pBoard->IsGameOver());
}

TEST_F(TimerTest, TappingTheFreezeButtonFreezes)
{
    StartGame();
    Step(2.0f);
    // The origin in anchor-relative space is the button's anchor point in world coordinates, where
    // the touch has to land. The tap goes through the event dispatcher, unlike the direct
    // Mode01_FreezeTime() calls in the other tests.
    const eng::Vec2 button = m_pBoard->GetFreezeButton()->convertToWorldSpaceAR({0.0f, 0.0f});
    Down(button, 3);
    Up(button, 3);
    EXPECT_TRUE(m_pBoard->IsFreezeActive());
    EXPECT_FALSE(m_pBoard->GetFreezeButton()->isVisible());
}

TEST_F(TimerTest, FreezeDuringTheCountDownIsKept)
{
    m_pTrack->m_eGameMode = K_GAME_MODE_MINIGAME;
    // The game stays in the count-down, as PerformPlaying() is not called. Using the freeze now
    // must neither start it nor spend it.
    m_pBoard->PrepareToPlay();
    EXPECT_TRUE(m_pBoard->GetFreezeButton()->isVisible());
    m_pBoard->Mode01_FreezeTime(nullptr);
    EXPECT_TRUE(m_pBoard->IsFreezeAvailable());
    EXPECT_FALSE(m_pBoard->IsFreezeActive());
}

TEST_F(TimerTest, TimeUpWithAScoreEqualToTheBestIsNoNewBest)
{
    StartGame();
    Step(11.9f);
    EXPECT_FALSE(m_pBoard->IsGameOver());
    // Brings the total to 12.1 seconds, just past the end.
    Step(0.2f);
    ASSERT_TRUE(m_pBoard->IsGameOver());
    EXPECT_FALSE(m_pBoard->GetFreezeButton()->isVisible());
    EXPECT_EQ(m_pCommon->m_nLastScore, 0);
    EXPECT_EQ(m_pCommon->m_nPrevBestScore, 0);
    // The score of 0 equals the stored best of 0; only a higher score counts as a new best, and
    // without one nothing is saved.
    EXPECT_FALSE(m_pCommon->m_bNewBestScore);
    EXPECT_FALSE(SaveFileExists());
    const float fLeft = m_pBoard->GetTimeLeft();
    Step(1.0f);
    EXPECT_FLOAT_EQ(m_pBoard->GetTimeLeft(), fLeft) << "the clock stops at time-up";
}

TEST_F(TimerTest, ANewBestIsStoredAndSaved)
{
    // The first boards have one link and give one point each, so two solved boards make 2 and beat
    // this 1.
    m_pCommon->SetBestScore(K_GAME_MODE_MINIGAME, 1);
    StartGame();
    SolveBoard();
    SolveBoard();
    // The clock started again with the board after the second solve, so a full twelve seconds have
    // to pass once more.
    Step(12.1f);
    ASSERT_TRUE(m_pBoard->IsGameOver());
    EXPECT_EQ(m_pCommon->m_nLastScore, 2);
    EXPECT_EQ(m_pCommon->m_nPrevBestScore, 1);
    EXPECT_TRUE(m_pCommon->m_bNewBestScore);
    EXPECT_EQ(m_pCommon->GetBestScore(K_GAME_MODE_MINIGAME), 2);
    EXPECT_TRUE(SaveFileExists());
}

TEST_F(TimerTest, MissedLinksBlinkInTheirOwnColours)
{
    StartGame(7);
    // Read before the drag, because solving a link sets the link number of its cells to 0 and
    // LinkCells() would then find nothing.
    const std::vector<SIntPoint> vecSolved = LinkCells(0);
    Drag(vecSolved);
    std::vector<std::vector<SIntPoint>> vecMissed;
    for (int j = 1; j < 4; ++j) {
        // Link j is stored at index j - 1, as link 0 is the solved one. The same j is also the
        // colour index of its frames.
        vecMissed.push_back(LinkCells(j));
    }
    Step(12.1f);
    ASSERT_TRUE(m_pBoard->IsGameOver());
    EXPECT_FALSE(IsLineShown());
    for (int j = 1; j < 4; ++j) {
        for (const SIntPoint& cell : vecMissed[j - 1]) {
            EXPECT_FALSE(Spot(cell.x, cell.y)->IsFrameVisible(j)) << "off until the first flash";
        }
    }
    for (const SIntPoint& cell : vecSolved) {
        EXPECT_EQ(Spot(cell.x, cell.y)->numberOfRunningActions(), 0u) << "found links do not blink";
    }
    Step(3.5f);
    for (int j = 1; j < 4; ++j) {
        for (const SIntPoint& cell : vecMissed[j - 1]) {
            EXPECT_TRUE(Spot(cell.x, cell.y)->IsFrameVisible(j)) << "link " << j;
        }
    }
}

TEST_F(TimerTest, ALinkFoundThroughADecoyDoesNotBlink)
{
    // A board whose first link has two cells and a free neighbour of its first cell, which is made
    // a decoy of the second picture: tracing first cell -> decoy finds the link.
    SIntPoint decoy{-1, -1};
    std::vector<SIntPoint> vecLink;
    // Tries eight difficulty steps for each seed until a board fits: try 9, for example, is step 1
    // with seed 2.
    for (int nTry = 0; nTry < 200 && decoy.x < 0; ++nTry) {
        StartGame(nTry % 8, 1 + nTry / 8);
        vecLink = LinkCells(0);
        // A second link is required so that solving the first does not finish the board and
        // replace it with the next.
        if (vecLink.size() != 2 || m_pTrack->m_nLinkCount < 2) continue;
        for (int dy = -1; dy <= 1 && decoy.x < 0; ++dy) {
            for (int dx = -1; dx <= 1 && decoy.x < 0; ++dx) {
                const int x = vecLink[0].x + dx;
                const int y = vecLink[0].y + dy;
                // Checked against the current grid, since cells beyond it exist but are hidden on
                // smaller boards.
                if (x < 0 || y < 0 || x >= m_pTrack->m_nGridColumns || y >= m_pTrack->m_nGridRows) continue;
                // Zero means the cell belongs to no link. The first cell itself, reached at dx =
                // dy = 0, is ruled out here because it carries number 1.
                if (m_pTrack->GetSpot(x, y)->m_nLinkNumber == 0) decoy = {x, y};
            }
        }
    }
    ASSERT_GE(decoy.x, 0) << "no board with a two-cell link and a free neighbour";
    const SSpotTouchEntity* pEnd = m_pTrack->GetSpot(vecLink[1].x, vecLink[1].y);
    SSpotTouchEntity* pDecoy = m_pTrack->GetSpot(decoy.x, decoy.y);
    // Type and index together make the decoy match the end cell's picture; its link number stays
    // 0.
    pDecoy->m_eSpotType = pEnd->m_eSpotType;
    pDecoy->m_nSpotIndex = pEnd->m_nSpotIndex;

    Drag({vecLink[0], decoy});
    ASSERT_TRUE(m_pTrack->m_vecLinkEntities[0]->m_bSolved);
    // The end cell was never touched, yet its link number is cleared together with the link.
    EXPECT_EQ(LinkCells(0).size(), 0u) << "the link's own end cell is found too";
    Step(12.1f);
    ASSERT_TRUE(m_pBoard->IsGameOver());
    EXPECT_EQ(Spot(vecLink[1].x, vecLink[1].y)->numberOfRunningActions(), 0u) << "found links do not blink";
}

TEST_F(TimerTest, PauseHidesTheBoardAndHoldsTheClock)
{
    StartGame();
    Step(2.0f);
    m_pBoard->BroadcastPause();
    EXPECT_FALSE(m_pBoard->GetQuestionNode()->isVisible());
    EXPECT_FALSE(m_pBoard->GetBoardNode()->isVisible());
    const float fLeft = m_pBoard->GetTimeLeft();
    const float fBar = m_pBoard->GetTimeBar()->percentage();
    // Twice the ten seconds left, so a clock still running would end the game.
    Step(20.0f);
    EXPECT_FLOAT_EQ(m_pBoard->GetTimeLeft(), fLeft);
    EXPECT_FLOAT_EQ(m_pBoard->GetTimeBar()->percentage(), fBar);
    EXPECT_FALSE(m_pBoard->IsGameOver());
    m_pBoard->BroadcastResume();
    EXPECT_TRUE(m_pBoard->GetQuestionNode()->isVisible());
    EXPECT_TRUE(m_pBoard->GetBoardNode()->isVisible());
    // With the two seconds before the pause this makes 12.1, so the earlier time counts and the
    // clock does not start afresh.
    Step(10.1f);
    EXPECT_TRUE(m_pBoard->IsGameOver());
}

TEST_F(TimerTest, AFingerLiftedDuringThePauseIsForgotten)
{
    StartGame(7);
    Down(Cell(0, 0), 0);
    m_pBoard->BroadcastPause();
    Up(Cell(0, 0), 0);
    m_pBoard->BroadcastResume();
    EXPECT_FALSE(IsLineShown()) << "the lifted finger's trace is cleared on resume";
    // Uses another finger id: if finger 0 were still counted as held, this would be a second
    // finger and start no line.
    Down(Cell(1, 1), 1);
    EXPECT_TRUE(IsLineShown()) << "the lifted finger must not count as held";
}

TEST_F(TimerTest, BackToTheTitleMidBoardStopsEverything)
{
    StartGame();
    // Solving the only link locks input and sets the switch to the next board going, which the
    // title screen then has to cancel.
    Drag(LinkCells(0));
    ASSERT_TRUE(m_pBoard->IsInputLocked());
    m_pBoard->m_bPlaying = false;
    m_pBoard->PrepareTitleScreen();
    // Well beyond the half second a switch takes at most, so a board still pending would have
    // appeared.
    Step(1.0f);
    EXPECT_FALSE(m_pBoard->IsInputLocked());
    EXPECT_EQ(m_pTrack->m_nQuestionCount, 1) << "no board appears on the title screen";
    EXPECT_FALSE(Spot(0, 0)->isVisible());
    EXPECT_FALSE(m_pBoard->GetBackground()->isVisible());
}

}  // namespace
