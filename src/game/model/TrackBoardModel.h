#pragma once
// The rules of one game of the link puzzle, with no display and no engine: the 6 x 4 grid of cell
// records and the four link records, the difficulty table, the question generator and the rule
// that decides whether a traced row of cells solves a link.
//
// Random numbers come from lrand48 only, drawn in a fixed order, so lrand48's state as a board
// begins names that board. The game's model (CTrackUserData) and the replay verifier both play
// the puzzle through this class.

#include "game/model/TrackTypes.h"
#include "game/model/SpotTypes.h"
#include "game/model/TrackRecords.h"

#include <cstdint>
#include <vector>

class CTrackBoardModel {
public:
    static constexpr int GRID_ROWS = 4;
    static constexpr int GRID_COLUMNS = 6;
    static constexpr int LINK_SLOTS = 4;
    static constexpr int MAX_DECOYS = 8;
    static constexpr int MAX_PLACED_DECOYS = 3;

    CTrackBoardModel();
    ~CTrackBoardModel();
    CTrackBoardModel(const CTrackBoardModel&) = delete;
    CTrackBoardModel& operator=(const CTrackBoardModel&) = delete;

    // The grid (GRID_ROWS x GRID_COLUMNS cells) and LINK_SLOTS link records, once per model.
    void CreateRecords();
    void ReleaseEntities();
    void ReleaseMemory() { ReleaseEntities(); }

    void ResetRecords();  // every cell and link empty, nothing solved or claimed
    void Mode01_PrepareToPlay();  // counters of a new game to 0
    // Counts the next board and sets its level, link count and size from the difficulty table.
    SDifficultyRow CountQuestion();
    // Draws the counted board from pictures of a catalogue with nEntryCounts pictures of each spot
    // type. Both types need a picture and the two together enough for a full board.
    void GenerateBoard(const SDifficultyRow& row, const int (&nEntryCounts)[ESPOT_TYPE_COUNT]);
    // One more board solved: the next difficulty step (the caller then asks for the next board).
    void CountCorrect();

    // The difficulty table: step D (0, 1, ... 7 and more) and 1-based question count C.
    static SDifficultyRow DifficultyRow(int nDifficultyStep, int nQuestionCount);

    // Whether two cells lie within one step of each other, diagonals included.
    static bool AreNeighbours(const SIntPoint& a, const SIntPoint& b);
    // A traced row is a line when every step between consecutive cells equals the first one; two
    // cells must be neighbours. One cell or none is no line.
    static bool IsValidLine(const std::vector<SIntPoint>& vecCells);

    // Whether the pictures read along the trace equal link nLink's, in order or reversed.
    bool DoesTraceSolveLink(const std::vector<SIntPoint>& vecTrace, int nLink) const;
    // Clears the link number of every cell of link nLink (0-based), so a found link never blinks.
    void ForgetLinkCells(int nLink);
    // The unsolved links the trace solves, in link order.
    std::vector<int> Mode01_MatchTrace(const std::vector<SIntPoint>& vecTrace) const;
    // Judges a finished trace: every link it solves is marked solved, the trace's cells are
    // claimed and the link's own cells forgotten. Returns the links it solved, in link order.
    std::vector<int> ClaimTrace(const std::vector<SIntPoint>& vecTrace);
    // Every link of the current board is solved.
    bool IsBoardSolved() const;

    SSpotTouchEntity* GetSpot(int x, int y) const { return m_vecSpotTouchEntities[y][x]; }
    SLinkEntity* GetLink(int n) const { return m_vecLinkEntities[n]; }

    int m_nQuestionCount = 0;
    int m_nCorrectCount = 0;
    int m_nDifficultyStep = 0;
    int m_nDifficultyLevel = 0;
    int m_nGridColumns = 0;
    int m_nGridRows = 0;
    std::vector<std::vector<SSpotTouchEntity*>> m_vecSpotTouchEntities;
    int m_nLinkCount = 0;
    std::vector<SLinkEntity*> m_vecLinkEntities;

private:
    struct SPicture {
        int m_eType = ESPOT_TYPE_NONE;
        int m_nIndex = 0;
    };

    void CreateSpotTouchEntities(int nRows, int nColumns);
    SLinkEntity* CreateLinkEntity();
    void PlaceLink(SLinkEntity& link, int nLinkNumber, const SDifficultyRow& row);
    void PlaceDecoys();
    void FillEmptyCells();
    SPicture DrawNewPicture() const;
    bool IsKeyUsed(int eType, int nIndex) const;
    void AddKey(int eType, int nIndex);
    static void ResetLink(SLinkEntity& link);

    std::vector<uint8_t> m_vecKeyUsed;  // the board's picture keys: one flag per catalogue picture
    std::vector<SPicture> m_vecDecoys;  // decoy candidates of the board being generated
    int m_nEntryCounts[ESPOT_TYPE_COUNT] = {0, 0};  // catalogue sizes per spot type for the running generation
};
