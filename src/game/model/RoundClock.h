#pragma once
// The clock of a round: every board runs BOARD_TIME seconds down, and once per round the freeze
// stops it for the rest of that board. The board layer runs it frame by frame; the replay
// verifier runs it from one recorded event to the next.

class CRoundClock {
public:
    static constexpr float BOARD_TIME = 12.0f;  // seconds per board

    // A new round: its one freeze is available again.
    void StartRound();
    // A new board: a fresh BOARD_TIME, running, not frozen.
    void StartBoard();
    // Runs the clock down by dt unless it is frozen or the time is up; true once the time is up.
    bool Tick(float dt);
    // Stops the clock for the rest of the board. False (and nothing changes) when the round's
    // freeze was used already or the time is up.
    bool Freeze();

    float TimeLeft() const { return m_fTimeLeft; }
    bool IsTimeUp() const { return m_bTimeUp; }
    bool IsFrozen() const { return m_bFrozen; }
    bool IsFreezeAvailable() const { return m_bFreezeAvailable; }

private:
    float m_fTimeLeft = BOARD_TIME;
    bool m_bTimeUp = false;
    bool m_bFrozen = false;
    bool m_bFreezeAvailable = false;
};
