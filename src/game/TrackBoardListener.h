// What the board layer tells the screen above it: the score and the difficulty to show, the
// board's time running out, the round over. The game scene implements it; a board made without
// one tells nobody. Main thread only.
#pragma once

class CTrackBoardListener {
public:
    virtual void PokeScoreDisplay(int nScore) = 0;
    virtual void PokeDifficulty(int nLevel) = 0;
    virtual void PokeScreenFlash() = 0;
    // The results follow after fDelay seconds.
    virtual void TriggerGameOver(float fDelay) = 0;

protected:
    ~CTrackBoardListener() = default;
};
