#pragma once
// Which cell of the board a point lies in, and whether cells make a line: plain boxes and grid
// positions, no nodes. The board layer fills it with the hit squares of the open cells (all in one
// coordinate space) and asks it about the finger and the line's sample points.

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "game/TrackTypes.h"

#include <vector>

class CBoardHitTest {
public:
    // Room for nCells cells, so that filling it allocates nothing.
    void Reserve(size_t nCells) { m_vecCells.reserve(nCells); }
    // Forgets the cells; the storage is kept.
    void Clear() { m_vecCells.clear(); }
    // An open cell with its centre hit square and its (larger) base hit square.
    void AddCell(const SIntPoint& ptCell, const eng::Rect& rectCenter, const eng::Rect& rectBase);

    // The first added cell whose base square holds the point (edges included).
    bool FindBaseCell(const eng::Vec2& point, SIntPoint& ptCell) const;
    // The cells the samples hit, each once, in the order first hit: the centre squares count for
    // every sample but the last, which uses the base squares.
    void CollectHits(const std::vector<eng::Vec2>& vecSamples, std::vector<SIntPoint>& vecHits) const;

    // Whether two cells lie within one step of each other, diagonals included (hit lists never hold
    // a cell twice, so in practice: whether they touch).
    static bool AreNeighbours(const SIntPoint& a, const SIntPoint& b);
    // A hit list is a valid line when every step between consecutive cells equals the first one;
    // two cells must be neighbours. One cell or none is no line.
    static bool IsValidLine(const std::vector<SIntPoint>& vecCells);

private:
    struct SCell {
        SIntPoint ptCell;
        eng::Rect rectCenter;
        eng::Rect rectBase;
    };
    std::vector<SCell> m_vecCells;
};
