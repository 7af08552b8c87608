// Board set-up and touch tracing on the real board layer: layout, the trace a drag builds, judging
// on lift, the board switch, and touches that must start nothing.

#include "BoardFixture.h"

#include "engine/scene/Sprite.h"
#include "game/LinkEntity.h"

namespace {

using TracingTest = BoardFixture;

// Drives the real board layer with injected touches and checks the trace, the highlights and the
// state of the links. Down() on a free cell starts a line, Move() rebuilds the trace from the
// start cell to the finger, and Up() judges it. The default StartGame() gives a small board with
// one link, which a single drag finishes, while StartGame(7) gives a wide board with four links,
// where one solved link leaves the board in place. Layout and board order come from the seeded
// generator, so tests look cells up with LinkCells() instead of fixing them.
TEST_F(TracingTest, FirstBoardIsLaidOutAroundTheGridCentre)
{
    StartGame();
    ASSERT_EQ(m_pTrack->m_nGridColumns, 2);
    ASSERT_EQ(m_pTrack->m_nGridRows, 2);
    EXPECT_EQ(Cell(0, 0), (eng::Vec2{270.0f, 170.0f}));
    EXPECT_EQ(Cell(1, 1), (eng::Vec2{370.0f, 270.0f}));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(Spot(x, y)->isVisible(), x < 2 && y < 2) << x << "," << y;
        }
    }
    EXPECT_NE(Spot(0, 0)->GetPicture(), nullptr);
    CLinkEntity* pLink = m_pTrack->GetLink(0)->m_pcLinkEntity;
    EXPECT_TRUE(pLink->isVisible());
    EXPECT_EQ(pLink->childCount(), 3u) << "frame and two pictures";
    EXPECT_FALSE(m_pTrack->GetLink(1)->m_pcLinkEntity->isVisible());
}

TEST_F(TracingTest, ATraceFollowsTheFingerAlongStraightRuns)
{
    StartGame(7);
    ASSERT_EQ(m_pTrack->m_nGridColumns, 6);
    Down(Cell(0, 0));
    ASSERT_TRUE(IsLineShown());
    // The line shows at once, but a single cell is not a trace yet; it takes at least two
    // neighbouring cells.
    EXPECT_TRUE(m_pBoard->GetTrace().empty());

    Move(Cell(2, 1));  // a knight's move away
    EXPECT_TRUE(m_pBoard->GetTrace().empty());
    Move(Cell(1, 0));  // back onto a run
    EXPECT_EQ(m_pBoard->GetTrace(), (std::vector<SIntPoint>{{0, 0}, {1, 0}}));
    // One move event skips cell (2, 0), yet it is in the trace, because the cells are taken from
    // the whole line between start and finger.
    Move(Cell(3, 0));
    EXPECT_EQ(m_pBoard->GetTrace(), (std::vector<SIntPoint>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    const int nColor = m_pBoard->GetColorIndex();
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(Spot(x, 0)->IsFrameVisible(nColor), x <= 3) << x;
    }
    // The trace is worked out anew from the start cell, so the four cells along the row give way
    // to the diagonal pair and lose their highlight.
    Move(Cell(1, 1));  // two diagonal neighbours
    EXPECT_EQ(m_pBoard->GetTrace(), (std::vector<SIntPoint>{{0, 0}, {1, 1}}));
    EXPECT_FALSE(Spot(3, 0)->IsFrameVisible(nColor));
    Move(Cell(3, 3));
    EXPECT_EQ(m_pBoard->GetTrace(), (std::vector<SIntPoint>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    Up(Cell(3, 3));
    EXPECT_FALSE(IsLineShown());
}

TEST_F(TracingTest, CellsWithACellBetweenAreNoLineEvenIfItIsClaimed)
{
    StartGame(7);
    // Without the claimed middle cell the run is left with (0, 0) and (2, 0), which are two
    // columns apart and so no neighbours.
    m_pTrack->GetSpot(1, 0)->m_bClaimed = 1;
    Down(Cell(0, 0));
    Move(Cell(2, 0));
    EXPECT_TRUE(m_pBoard->GetTrace().empty());
}

TEST_F(TracingTest, LiftingOnALinkSolvesItAndKeepsItsOutline)
{
    StartGame(7);
    const std::vector<SIntPoint> vecCells = LinkCells(0);
    const int nColor = m_pBoard->GetColorIndex();
    Drag(vecCells);
    EXPECT_TRUE(m_pTrack->GetLink(0)->m_bSolved);
    // The four colours go round: after index 3 comes 0.
    EXPECT_EQ(m_pBoard->GetColorIndex(), (nColor + 1) % 4);
    for (const SIntPoint& cell : vecCells) {
        EXPECT_TRUE(m_pTrack->GetSpot(cell.x, cell.y)->m_bClaimed);
        // 0 is the number of a cell without a link, so these cells no longer turn up in
        // LinkCells().
        EXPECT_EQ(m_pTrack->GetSpot(cell.x, cell.y)->m_nLinkNumber, 0);
        EXPECT_TRUE(Spot(cell.x, cell.y)->IsFrameVisible(nColor));
    }
    for (eng::Node* pChild : m_pTrack->GetLink(0)->m_pcLinkEntity->children()) {
        EXPECT_EQ(pChild->color(), DARKEN_COLOR);
    }
    // A claimed cell starts no new trace.
    Down(Cell(vecCells.front().x, vecCells.front().y));
    EXPECT_FALSE(IsLineShown());
    Up(Cell(vecCells.front().x, vecCells.front().y));
    EXPECT_EQ(m_pTrack->GetScore(), 0) << "one link of four";
}

TEST_F(TracingTest, AWrongTraceOnlyClearsTheHighlights)
{
    StartGame(7);
    // The first two cells of the top row could happen to be a link; in that case the pair in the
    // next row is used, and the assertion below makes sure that one is wrong too.
    std::vector<SIntPoint> vecTrace = {{0, 0}, {1, 0}};
    if (!m_pTrack->Mode01_MatchTrace(vecTrace).empty()) {
        vecTrace = {{0, 1}, {1, 1}};
    }
    ASSERT_TRUE(m_pTrack->Mode01_MatchTrace(vecTrace).empty());
    Drag(vecTrace);
    for (int j = 0; j < 4; ++j) {
        EXPECT_FALSE(m_pTrack->GetLink(j)->m_bSolved) << j;
    }
    // Goes through all 24 spots and all four colours, so a highlight left anywhere is caught.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            for (int c = 0; c < 4; ++c) {
                EXPECT_FALSE(Spot(x, y)->IsFrameVisible(c)) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(m_pTrack->GetScore(), 0);
}

TEST_F(TracingTest, SolvingTheBoardLocksInputUntilTheNextBoard)
{
    StartGame();
    Drag(LinkCells(0));
    EXPECT_EQ(m_pTrack->GetScore(), 1);
    EXPECT_TRUE(m_pBoard->IsInputLocked());
    // Touches during the switch are ignored.
    Down(Cell(0, 0));
    EXPECT_FALSE(IsLineShown());
    Up(Cell(0, 0));
    // 24 frames, still on the old board. The next 0.05 seconds add 3 frames, so the switch has to
    // fall between 0.40 and 0.45 seconds.
    Step(0.40f);
    EXPECT_EQ(m_pTrack->m_nQuestionCount, 1);
    Step(0.05f);
    EXPECT_FALSE(m_pBoard->IsInputLocked());
    EXPECT_EQ(m_pTrack->m_nQuestionCount, 2);
    EXPECT_EQ(m_pTrack->m_nGridRows, 3) << "the second board is 2 by 3";
    Down(Cell(0, 0));
    EXPECT_TRUE(IsLineShown());
}

TEST_F(TracingTest, ASecondFingerStartsNothing)
{
    StartGame(7);
    Down({5.0f, 900.0f}, 0);  // beside every spot
    EXPECT_FALSE(IsLineShown());
    // Finger 0 hit no spot but is still down, so this finger counts as the second even though it
    // lands on a cell.
    Down(Cell(0, 0), 1);
    EXPECT_FALSE(IsLineShown());
    Up(Cell(0, 0), 1);
    Up({5.0f, 900.0f}, 0);
    Down(Cell(0, 0), 2);
    EXPECT_TRUE(IsLineShown()) << "with both fingers lifted a touch traces again";
}

TEST_F(TracingTest, ATouchBesideEverySpotJudgesNothing)
{
    StartGame();
    Down({5.0f, 900.0f});
    // Moving onto a cell does not start a trace late; the finger has to come down on one.
    Move(Cell(1, 1));
    Up(Cell(1, 1));
    EXPECT_FALSE(m_pTrack->GetLink(0)->m_bSolved);
    EXPECT_TRUE(m_pBoard->GetTrace().empty());
}

TEST_F(TracingTest, HiddenCellsOfAnEarlierLargerBoardStartNoTrace)
{
    StartGame(7);
    // Taken while the large board is laid out, because cell positions change with the size of the
    // grid.
    const eng::Vec2 ptFarCorner = Cell(5, 3);
    m_pBoard->PrepareToPlay();
    Step(3.5f);
    // Called directly instead of through StartGame(), which would set the difficulty step itself;
    // here PrepareToPlay() has to bring back the two-column board.
    m_pBoard->PerformPlaying();
    ASSERT_EQ(m_pTrack->m_nGridColumns, 2);
    ASSERT_FALSE(Spot(5, 3)->isVisible());
    Down(ptFarCorner);
    EXPECT_FALSE(IsLineShown());
}

TEST_F(TracingTest, NoTouchCountsBeforePlayOrAfterGameOver)
{
    m_pTrack->m_eGameMode = K_GAME_MODE_MINIGAME;
    m_pBoard->PrepareToPlay();
    // Still in the count-down: the board layer exists but play has not begun.
    Down(Cell(0, 0));
    EXPECT_FALSE(IsLineShown());
    Up(Cell(0, 0));
    Step(3.5f);
    m_pBoard->PerformPlaying();
    // Ends the game directly, with time still on the clock, so the touch is refused because of the
    // game-over state alone.
    m_pBoard->TriggerGameOver();
    Down(Cell(0, 0));
    EXPECT_FALSE(IsLineShown());
}

TEST_F(TracingTest, TheTutorialHandDragsAlongTheLinkOfTheFirstBoards)
{
    StartGame();
    eng::Sprite* pHand = m_pBoard->GetHandTrace();
    const std::vector<SIntPoint> vecCells = LinkCells(0);
    ASSERT_EQ(vecCells.size(), 2u);
    EXPECT_GT(pHand->numberOfRunningActions(), 0u);
    Step(0.1f);
    Step(1.0f);
    EXPECT_EQ(pHand->opacity(), 255);
    // The hand runs from the first link cell found in row order to the last.
    SIntPoint first = vecCells[0];
    SIntPoint last = vecCells[1];
    // LinkCells() sorts by column first, while the hand starts from the upper-left in row order.
    // For cells (0, 1) and (1, 0) the list begins with (0, 1) but the hand begins at (1, 0), so
    // the two are swapped.
    if (first.y > last.y || (first.y == last.y && first.x > last.x)) {
        std::swap(first, last);
    }
    Step(0.3f);
    EXPECT_EQ(pHand->position(), Cell(last.x, last.y));
    SolveBoard();
    SolveBoard();
    SolveBoard();
    // Three boards are solved and the fourth is up, the first one without the hand.
    EXPECT_EQ(m_pTrack->m_nQuestionCount, 4);
    EXPECT_EQ(pHand->numberOfRunningActions(), 0u);
    EXPECT_EQ(pHand->opacity(), 0);
}

TEST_F(TracingTest, NoTutorialHandAfterTheFirstThreeGames)
{
    // Raises the count of games played past the three that still get the hand.
    for (int i = 0; i < 4; ++i) {
        m_pCommon->IncreaseTotalPlayGlobal();
    }
    StartGame();
    EXPECT_EQ(m_pBoard->GetHandTrace()->numberOfRunningActions(), 0u);
}

TEST_F(TracingTest, BoardsCanBePlayedIntoTheSixthDifficultyStep)
{
    StartGame();
    for (int nBoard = 1; nBoard <= 16; ++nBoard) {
        ASSERT_FALSE(m_pBoard->IsGameOver()) << "board " << nBoard;
        // Solves every link, then waits for the switch. Each new board refills the clock, so
        // sixteen boards fit into a game that allows only twelve seconds for one.
        SolveBoard();
    }
    EXPECT_EQ(m_pTrack->GetScore(), 16);
    EXPECT_EQ(m_pTrack->m_nDifficultyLevel, 6);
    EXPECT_EQ(m_pTrack->m_nGridColumns, 6);
    EXPECT_EQ(m_pTrack->m_nLinkCount, 4);
}

}  // namespace
