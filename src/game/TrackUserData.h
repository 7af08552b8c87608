#pragma once
// The model of one game of the link puzzle as the game plays it: the board's rules
// (CTrackBoardModel: the grid, the links, the generator, judging) with the display nodes of its
// records, the board layer it calls back after creation and after every new board, the guarded
// score, and the replay of the running round.
//
// Random numbers come from lrand48 only, drawn in a fixed order, so a seed reproduces a board.
// Main thread only.

#include "game/GuardedScore.h"
#include "game/model/TrackTypes.h"
#include "game/model/RoundReplay.h"
#include "game/model/TrackBoardModel.h"

#include <vector>

class CTrackBoardLayer;

class CTrackUserData : public CTrackBoardModel {
public:
    CTrackUserData() = default;

    void Establish() {}
    void PrepareToShutdown() {}
    // The puzzle keeps nothing between runs: loading and saving have nothing to do.
    bool TryLoadData() { return true; }
    bool TrySaveData() { return true; }

    void ResetPlayData();  // score 0, under a fresh guard

    void Mode01_CreateSpots();    // once per model: grid, link records, then the layer's nodes
    void Mode01_ResetSpots();     // empties every cell and link and their displays
    void Mode01_PokeQuestion();   // generates the next board and has the layer show it
    void Mode01_PokeCorrect();    // one more board solved: next difficulty step, next board

    int GetScore() const { return m_nScore.Get(); }
    void SetScore(int nScore) { m_nScore.Set(nScore); }
    void RaiseScore() { m_nScore.Add(1); }

    bool m_bTitleScreen = false;
    bool m_bInPlay = false;
    int m_eGameMode = 2;  // K_GAME_MODE: 0 plays a board, 2 while the title shows
    // The UTC day (CDailyChallenge) whose boards this game plays; NO_DAY for a game of random boards.
    int m_nDailyDay = -1;
    CGuardedScore m_nScore;
    CTrackBoardLayer* m_pcTrackBoardLayer = nullptr;
    CRoundReplay m_cReplay;  // what the running round drew and what the player traced
};
