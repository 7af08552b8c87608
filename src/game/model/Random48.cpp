#include "game/model/Random48.h"

#include <cstdlib>

namespace {

constexpr uint64_t kMultiplier = 0x5DEECE66Dull;
constexpr uint64_t kIncrement = 0xBull;
constexpr uint64_t kSeedLow = 0x330Eull;  // the low 16 bits srand48 sets

}  // namespace

uint64_t CRandom48::State()
{
    // seed48 is the one call that hands the state out; it also replaces it, so put it straight back.
    unsigned short nProbe[3] = {0, 0, 0};
    const unsigned short* pOld = seed48(nProbe);
    unsigned short nState[3] = {pOld[0], pOld[1], pOld[2]};
    seed48(nState);
    return uint64_t{nState[0]} | uint64_t{nState[1]} << 16 | uint64_t{nState[2]} << 32;
}

void CRandom48::SetState(uint64_t uState)
{
    unsigned short nState[3] = {static_cast<unsigned short>(uState & 0xFFFF),
                                static_cast<unsigned short>(uState >> 16 & 0xFFFF),
                                static_cast<unsigned short>(uState >> 32 & 0xFFFF)};
    seed48(nState);
}

uint64_t CRandom48::SeededState(long nSeed)
{
    return (static_cast<uint64_t>(nSeed) & 0xFFFFFFFFull) << 16 | kSeedLow;
}

uint64_t CRandom48::Next(uint64_t uState)
{
    return (kMultiplier * uState + kIncrement) & MASK;
}
