#pragma once
// The records of the puzzle model: one per grid cell, one per hidden link, and a row of the
// difficulty table. Plain data; the display pointers are not owned and never followed here.

class CSpotEntity;
class CLinkEntity;

// One grid cell.
struct SSpotTouchEntity {
    CSpotEntity* m_pcSpotEntity = nullptr;  // not owned
    int m_nLinkNumber = 0;  // 1-based link of the cell; 0 for fillers, decoys, solved
    int m_bClaimed = 0;  // part of a link solved on this board
    int m_eSpotType = 255;  // 255 while the cell is empty
    int m_nSpotIndex = 0;
};

// One hidden link of the board.
struct SLinkEntity {
    static constexpr int MAX_SPOTS = 4;

    CLinkEntity* m_pcLinkEntity = nullptr;  // not owned
    int m_nSpotCount = 0;
    int m_eSpotTypes[MAX_SPOTS] = {255, 255, 255, 255};
    int m_nSpotIndices[MAX_SPOTS] = {0, 0, 0, 0};
    bool m_bSolved = false;
};

// One row of the difficulty table.
struct SDifficultyRow {
    int m_nLevel = 1;
    int m_nLinkCount = 1;
    int m_nMinSpots = 2;
    int m_nMaxSpots = 2;
    int m_nColumns = 2;
    int m_nRows = 2;
    bool m_bDecoys = false;
};
