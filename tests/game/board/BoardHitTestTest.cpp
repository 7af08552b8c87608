// The board's hit tests on plain boxes: which cell a point is in, the cells a line's samples hit,
// and which hit lists make a line.

#include "game/BoardHitTest.h"
#include "game/model/TrackBoardModel.h"

#include <gtest/gtest.h>

namespace {

// Cells (0, 0), (1, 0), (2, 0) a pitch of 100 apart: centre squares of 48, base squares of 92.
CBoardHitTest Row()
{
    CBoardHitTest hits;
    for (int x = 0; x < 3; ++x) {
        const float cx = 100.0f * x;
        hits.AddCell({x, 0}, eng::Rect(cx - 24.0f, -24.0f, 48.0f, 48.0f), eng::Rect(cx - 46.0f, -46.0f, 92.0f, 92.0f));
    }
    return hits;
}

TEST(BoardHitTest, FindsTheCellWhoseBaseSquareHoldsAPoint)
{
    const CBoardHitTest hits = Row();
    struct SCase {
        eng::Vec2 point;
        bool bFound;
        int x;
    };
    const SCase kCases[] = {
        {{0.0f, 0.0f}, true, 0},
        {{146.0f, 46.0f}, true, 1},    // the corner: edges count
        {{50.0f, 0.0f}, false, 0},     // the gap between two tiles
        {{200.0f, 46.5f}, false, 0},   // just above the last tile
    };
    for (const SCase& c : kCases) {
        SIntPoint ptCell{-1, -1};
        EXPECT_EQ(hits.FindBaseCell(c.point, ptCell), c.bFound) << c.point.x << "," << c.point.y;
        if (c.bFound) {
            EXPECT_EQ(ptCell, (SIntPoint{c.x, 0}));
        }
    }
}

TEST(BoardHitTest, OverlappingSquaresGoToTheFirstCellAdded)
{
    CBoardHitTest hits;
    const eng::Rect box(0.0f, 0.0f, 10.0f, 10.0f);
    hits.AddCell({4, 2}, box, box);
    hits.AddCell({1, 1}, box, box);
    SIntPoint ptCell;
    ASSERT_TRUE(hits.FindBaseCell({5.0f, 5.0f}, ptCell));
    EXPECT_EQ(ptCell, (SIntPoint{4, 2}));
    hits.Clear();
    EXPECT_FALSE(hits.FindBaseCell({5.0f, 5.0f}, ptCell));
}

TEST(BoardHitTest, SamplesHitCentreSquaresAndTheLastOneTheBaseSquare)
{
    const CBoardHitTest hits = Row();
    std::vector<SIntPoint> vecHits{{9, 9}};
    // 40 lies outside the centre square of cell 0 but inside its base square
    hits.CollectHits({{0.0f, 0.0f}, {10.0f, 0.0f}, {40.0f, 0.0f}, {100.0f, 0.0f}, {160.0f, 0.0f}}, vecHits);
    EXPECT_EQ(vecHits, (std::vector<SIntPoint>{{0, 0}, {1, 0}, {2, 0}})) << "the last sample reaches cell 2 by its base";

    hits.CollectHits({{200.0f, 0.0f}, {100.0f, 0.0f}, {140.0f, 0.0f}}, vecHits);
    EXPECT_EQ(vecHits, (std::vector<SIntPoint>{{2, 0}, {1, 0}})) << "in the order first hit, each once";

    hits.CollectHits({}, vecHits);
    EXPECT_TRUE(vecHits.empty());
}

TEST(BoardHitTest, StraightRunsOfNeighboursAreLines)
{
    struct SCase {
        std::vector<SIntPoint> vecCells;
        bool bValid;
    };
    const SCase kCases[] = {
        {{}, false},
        {{{0, 0}}, false},
        {{{0, 0}, {1, 0}}, true},
        {{{2, 2}, {1, 1}}, true},
        {{{0, 0}, {2, 0}}, false},
        {{{0, 0}, {2, 1}}, false},
        {{{0, 0}, {1, 1}, {2, 2}, {3, 3}}, true},
        {{{3, 0}, {2, 0}, {1, 0}}, true},
        {{{0, 0}, {1, 0}, {2, 1}}, false},
        {{{0, 0}, {1, 0}, {1, 1}}, false},
    };
    for (const SCase& c : kCases) {
        EXPECT_EQ(CTrackBoardModel::IsValidLine(c.vecCells), c.bValid) << c.vecCells.size() << " cells";
    }
    EXPECT_TRUE(CTrackBoardModel::AreNeighbours({1, 3}, {0, 2}));
    EXPECT_FALSE(CTrackBoardModel::AreNeighbours({1, 3}, {1, 1}));
}

}  // namespace
