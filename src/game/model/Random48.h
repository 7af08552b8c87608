#pragma once
// lrand48's 48-bit state, read and set, and the steps of its generator: the state names exactly
// the numbers lrand48 draws next, so a board is named by the state it was drawn from.

#include <cstdint>

class CRandom48 {
public:
    static constexpr uint64_t MASK = (uint64_t{1} << 48) - 1;

    // The current state of lrand48 (left as it was).
    static uint64_t State();
    // Makes uState the current state; lrand48 then draws what it would draw from it.
    static void SetState(uint64_t uState);
    // The state srand48(nSeed) sets.
    static uint64_t SeededState(long nSeed);
    // The state after one draw from uState.
    static uint64_t Next(uint64_t uState);
};
