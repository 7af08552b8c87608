#pragma once
// Which cell of the board a point lies in: plain boxes and grid positions, no nodes. The board
// layer fills it with the hit squares of the open cells (all in one coordinate space) and asks it
// about the finger and the line's sample points; whether the cells hit make a line is the board's
// rule (CTrackBoardModel::IsValidLine).

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "game/model/TrackTypes.h"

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

private:
    struct SCell {
        SIntPoint ptCell;
        eng::Rect rectCenter;
        eng::Rect rectBase;
    };
    std::vector<SCell> m_vecCells;
};
