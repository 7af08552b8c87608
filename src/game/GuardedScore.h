#pragma once
// An integer kept out of plain sight of memory editors.
//
// The value is never stored as itself: it is held XOR-ed with a mask that is renewed on every write,
// next to a check word derived from the value and the mask by a different mixing. A search for the
// score's number in memory finds nothing, and a write to either word alone breaks the check. A broken
// check reads as 0 (and is logged once per write), so an edited score cannot be banked as a best.
// The masks come from a private generator: the board generator's lrand48 sequence is never touched.

#include <cstdint>

class CGuardedScore {
public:
    CGuardedScore();

    void Set(int nValue);   // stores the value under a fresh mask
    int Get() const;        // the stored value, or 0 when the guard was broken
    void Add(int nDelta);   // Set(Get() + nDelta)

private:
    static uint32_t NextMask();
    static uint32_t CheckOf(uint32_t uMasked, uint32_t uMask);

    uint32_t m_uMasked = 0;
    uint32_t m_uMask = 0;
    uint32_t m_uCheck = 0;
    mutable bool m_bReported = false;
};
