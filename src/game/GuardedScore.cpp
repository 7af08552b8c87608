/*
 * Set writes the mask, the masked value and the check together, so they match after every write.
 * Get recomputes the check before it unmasks the value, and Add goes through both.
 */
#include "game/GuardedScore.h"

#include "engine/base/Log.h"

#include <chrono>

namespace {

// splitmix64 step: a well-mixed 32-bit word per call.
uint64_t g_uMaskState = 0;

uint64_t SplitMix(uint64_t& uState)
{
    uint64_t z = (uState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

CGuardedScore::CGuardedScore()
{
    Set(0);
}

uint32_t CGuardedScore::NextMask()
{
    // Zero means not yet seeded, and the | 1u keeps the seed itself from being zero. All scores
    // share this state.
    if (g_uMaskState == 0) {
        g_uMaskState = static_cast<uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count()) | 1u;
    }
    return static_cast<uint32_t>(SplitMix(g_uMaskState) >> 16);
}

uint32_t CGuardedScore::CheckOf(uint32_t uMasked, uint32_t uMask)
{
    uint32_t uValue = uMasked ^ uMask;
    uint32_t uCheck = (uValue * 0x45D9F3Bu) ^ ((uMask << 13) | (uMask >> 19));
    return uCheck ^ (uCheck >> 16);
}

void CGuardedScore::Set(int nValue)
{
    m_uMask = NextMask();
    m_uMasked = static_cast<uint32_t>(nValue) ^ m_uMask;
    m_uCheck = CheckOf(m_uMasked, m_uMask);
    m_bReported = false;
}

int CGuardedScore::Get() const
{
    if (CheckOf(m_uMasked, m_uMask) != m_uCheck) {
        if (!m_bReported) {
            eng::log("Score guard broken; the score reads as 0");
            m_bReported = true;
        }
        return 0;
    }
    return static_cast<int>(m_uMasked ^ m_uMask);
}

void CGuardedScore::Add(int nDelta)
{
    // After a broken guard Get gives 0, so the new value is nDelta alone, stored with a matching
    // check again.
    Set(Get() + nDelta);
}
