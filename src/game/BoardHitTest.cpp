#include "game/BoardHitTest.h"

#include <algorithm>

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
