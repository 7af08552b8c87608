#pragma once
// The model of one game of the link puzzle: a 6 x 4 grid of cell records, four link records, the
// question generator and the rule that decides whether a traced row of cells solves a link.
//
// The model holds no display logic. Records point at their display nodes (owned by the board
// layer's node tree) and the board layer is called back after creation and after every new board.
// Random numbers come from lrand48 only, drawn in a fixed order, so a seed reproduces a board.
// Main thread only.

#include "game/GuardedScore.h"
#include "game/TrackTypes.h"

#include <cstdint>
#include <vector>

class CSpotEntity;
class CLinkEntity;
class CTrackBoardLayer;

// One grid cell.
struct SSpotTouchEntity {
    CSpotEntity* m_pcSpotEntity = nullptr;  // not owned
    int m_nLinkNumber = 0;                  // 1-based link of the cell; 0 for fillers, decoys, solved
    int m_bClaimed = 0;                     // part of a link solved on this board
    int m_eSpotType = 255;                  // 255 while the cell is empty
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

class CTrackUserData {
public:
    static constexpr int GRID_ROWS = 4;
    static constexpr int GRID_COLUMNS = 6;
    static constexpr int LINK_SLOTS = 4;
    static constexpr int MAX_DECOYS = 8;
    static constexpr int MAX_PLACED_DECOYS = 3;

    CTrackUserData();
    ~CTrackUserData();
    CTrackUserData(const CTrackUserData&) = delete;
    CTrackUserData& operator=(const CTrackUserData&) = delete;

    void Establish() {}
    void PrepareToShutdown() {}
    // The puzzle keeps nothing between runs: loading and saving have nothing to do.
    bool TryLoadData() { return true; }
    bool TrySaveData() { return true; }

    void ResetPlayData();  // score 0, under a fresh guard

    void Mode01_CreateSpots();    // once per model: grid, link records, then the layer's nodes
    void Mode01_ResetSpots();     // empties every cell and link and their displays
    void Mode01_PrepareToPlay();  // counters of a new game to 0
    void Mode01_PokeQuestion();   // generates the next board and has the layer show it
    void Mode01_PokeCorrect();    // one more board solved: next difficulty step, next board

    void ReleaseEntities();
    void ReleaseMemory() { ReleaseEntities(); }

    // The difficulty table: step D (0, 1, ... 7 and more) and 1-based question count C.
    static SDifficultyRow DifficultyRow(int nDifficultyStep, int nQuestionCount);

    // Whether the pictures read along the trace equal link nLink's, in order or reversed.
    bool DoesTraceSolveLink(const std::vector<SIntPoint>& vecTrace, int nLink) const;
    // Clears the link number of every cell of link nLink (0-based), so a found link never blinks.
    void ForgetLinkCells(int nLink);
    // The unsolved links the trace solves, in link order.
    std::vector<int> Mode01_MatchTrace(const std::vector<SIntPoint>& vecTrace) const;

    SSpotTouchEntity* GetSpot(int x, int y) const { return m_vecSpotTouchEntities[y][x]; }
    SLinkEntity* GetLink(int n) const { return m_vecLinkEntities[n]; }

    int GetScore() const { return m_nScore.Get(); }
    void SetScore(int nScore) { m_nScore.Set(nScore); }
    void RaiseScore() { m_nScore.Add(1); }

    int m_nQuestionCount = 0;
    int m_nCorrectCount = 0;
    int m_nDifficultyStep = 0;
    int m_nDifficultyLevel = 0;
    bool m_bTitleScreen = false;
    bool m_bInPlay = false;
    int m_eGameMode = 2;  // K_GAME_MODE: 0 plays a board, 2 while the title shows
    // The UTC day (CDailyChallenge) whose boards this game plays; NO_DAY for a game of random boards.
    int m_nDailyDay = -1;
    CGuardedScore m_nScore;
    CTrackBoardLayer* m_pcTrackBoardLayer = nullptr;
    int m_nGridColumns = 0;
    int m_nGridRows = 0;
    std::vector<std::vector<SSpotTouchEntity*>> m_vecSpotTouchEntities;
    int m_nLinkCount = 0;
    std::vector<SLinkEntity*> m_vecLinkEntities;

private:
    struct SPicture {
        int m_eType = 255;
        int m_nIndex = 0;
    };

    void CreateSpotTouchEntities(int nRows, int nColumns);
    SLinkEntity* CreateLinkEntity();

    void GenerateBoard(const SDifficultyRow& row);
    void PlaceLink(SLinkEntity& link, int nLinkNumber, const SDifficultyRow& row);
    void PlaceDecoys();
    void FillEmptyCells();
    SPicture DrawNewPicture() const;
    bool IsKeyUsed(int eType, int nIndex) const;
    void AddKey(int eType, int nIndex);
    static void ResetLink(SLinkEntity& link);

    std::vector<uint8_t> m_vecKeyUsed;        // the board's picture keys: one flag per catalogue picture
    std::vector<SPicture> m_vecDecoys;        // decoy candidates of the board being generated
    int m_nEntryCounts[2] = {0, 0};           // catalogue sizes per spot type for the running generation
};
