#include "game/model/RoundClock.h"

void CRoundClock::StartRound()
{
    m_bFreezeAvailable = true;
    StartBoard();
}

void CRoundClock::StartBoard()
{
    m_fTimeLeft = BOARD_TIME;
    m_bTimeUp = false;
    m_bFrozen = false;
}

bool CRoundClock::Tick(float dt)
{
    if (m_bTimeUp || m_bFrozen) {
        return m_bTimeUp;
    }
    m_fTimeLeft -= dt;
    if (m_fTimeLeft <= 0.0f) {
        m_bTimeUp = true;
    }
    return m_bTimeUp;
}

bool CRoundClock::Freeze()
{
    if (!m_bFreezeAvailable || m_bTimeUp) {
        return false;
    }
    m_bFreezeAvailable = false;
    m_bFrozen = true;
    return true;
}
