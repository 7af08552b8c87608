#pragma once

#include <functional>

// Seconds since the epoch, from the wall clock, or from the clock SetDateTimeClock pinned.
int GetCurrentDateTime();

// Pins the clock GetCurrentDateTime reads (a seeded run gives it values of its own, so that what
// the game seeds from the time repeats); an empty function gives the wall clock back.
void SetDateTimeClock(std::function<int()> fnClock);
