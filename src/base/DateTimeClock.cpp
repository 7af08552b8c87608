#include "base/DateTimeClock.h"

#include <ctime>
#include <utility>

namespace
{
// The clock a host pinned; empty for the wall clock.
std::function<int()> s_fnDateTimeClock;
}  // namespace

int GetCurrentDateTime()
{
    return s_fnDateTimeClock ? s_fnDateTimeClock() : static_cast<int>(std::time(nullptr));
}

void SetDateTimeClock(std::function<int()> fnClock)
{
    s_fnDateTimeClock = std::move(fnClock);
}
