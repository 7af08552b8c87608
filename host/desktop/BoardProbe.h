#pragma once
// What the desktop drivers read off the running game, as a player's eyes would: the links of the
// current board and the cells of each, and where cells and buttons are on screen. The script
// player (solve, @cell, the named targets, probe) and the autoplay bot both look through it.

#include <vector>

#include "engine/base/Vec2.h"
#include "game/model/TrackTypes.h"

namespace eng {
class Node;
}

class CTrackUserData;

class CBoardProbe {
public:
    // The cells of unsolved link nLink (1-based) of the current board, from one end of the run to
    // the other; empty when no cell belongs to it.
    static std::vector<SIntPoint> FindLinkRun(const CTrackUserData& model, int nLink);
    // The 1-based numbers of the unsolved links of the current board.
    static std::vector<int> FindUnsolvedLinks(const CTrackUserData& model);
    // The screen position of a cell's centre; false when there is no board.
    static bool CellScreenPosition(SIntPoint cell, eng::Vec2& out);
    // The screen position of the middle of a node's box; false for a missing or hidden node (or
    // one under a hidden parent).
    static bool NodeScreenCentre(const eng::Node* pcNode, eng::Vec2& out);
};
