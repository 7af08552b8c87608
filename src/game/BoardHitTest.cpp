/*
 * Keeps the open cells as plain boxes in the order they were added, and finds which base square
 * holds a point or which cells a row of sample points touches. IsValidLine takes such a hit list
 * and looks only at the steps between its grid positions.
 */
#include "game/BoardHitTest.h"

#include <algorithm>
#include <cstdlib>

void CBoardHitTest::AddCell(const SIntPoint& ptCell, const eng::Rect& rectCenter, const eng::Rect& rectBase)
{
    m_vecCells.push_back({ptCell, rectCenter, rectBase});
}

// Without a match ptCell keeps its old value, so the result has to be checked first.
bool CBoardHitTest::FindBaseCell(const eng::Vec2& point, SIntPoint& ptCell) const
{
    for (const SCell& cell : m_vecCells) {
        if (cell.rectBase.containsPoint(point)) {
            ptCell = cell.ptCell;
            return true;
        }
    }
    return false;
}

void CBoardHitTest::CollectHits(const std::vector<eng::Vec2>& vecSamples, std::vector<SIntPoint>& vecHits) const
{
    vecHits.clear();
    for (size_t k = 0; k < vecSamples.size(); ++k) {
        const bool bLast = k + 1 == vecSamples.size();
        for (const SCell& cell : m_vecCells) {
            const bool bHit = (bLast ? cell.rectBase : cell.rectCenter).containsPoint(vecSamples[k]);
            if (bHit && std::find(vecHits.begin(), vecHits.end(), cell.ptCell) == vecHits.end()) {
                vecHits.push_back(cell.ptCell);
            }
        }
    }
}

bool CBoardHitTest::AreNeighbours(const SIntPoint& a, const SIntPoint& b)
{
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

bool CBoardHitTest::IsValidLine(const std::vector<SIntPoint>& vecCells)
{
    if (vecCells.size() < 2) {
        return false;
    }
    if (vecCells.size() == 2) {
        return AreNeighbours(vecCells[0], vecCells[1]);
    }
    // The first step sets the pattern: (0,0), (1,1), (2,2) passes, while (0,0), (1,0), (2,1) fails
    // at its second step, where dy is 1 instead of 0.
    const int dx = vecCells[1].x - vecCells[0].x;
    const int dy = vecCells[1].y - vecCells[0].y;
    for (size_t i = 1; i < vecCells.size(); ++i) {
        if (vecCells[i].x - vecCells[i - 1].x != dx || vecCells[i].y - vecCells[i - 1].y != dy) {
            return false;
        }
    }
    return true;
}
