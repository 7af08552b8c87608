#pragma once
// The daily challenge's rules that need no engine: UTC days and their "YYYY-MM-DD" names, the
// generator seed of each board of a day (every player gets the same boards on the same day), the
// streak of days played and the result line a player shares.
//
// A day is counted from 1970-01-01 (day 0) in UTC. Plain C++; the verifier links it too.

#include <cstdint>
#include <string>

class CDailyChallenge {
public:
    static constexpr int NO_DAY = -1;
    // The longest row of squares a result line shows; more solved boards are written as "+N".
    static constexpr int SHARE_ROW_SQUARES = 30;

    // Today in UTC, from the wall clock, or the day PinToday fixed (a host replaying a day, tests).
    static int Today();
    static void PinToday(int nDay);

    // The day of a time in seconds since the epoch (UTC).
    static int DayOfTime(int64_t nSeconds);
    // "YYYY-MM-DD" of a day.
    static std::string FormatDay(int nDay);
    // The day a "YYYY-MM-DD" text names (years 1970 to 9999, a real calendar date), else NO_DAY.
    static int ParseDay(const std::string& strDay);

    // The generator seed (for srand48) of board nBoard (1-based) of day nDay.
    static long BoardSeed(int nDay, int nBoard);

    // The streak after playing day nToday, given the last day played and the streak it had: one
    // more after the day before, unchanged on the same day, 1 after a missed day.
    static int NextStreak(int nLastDay, int nLastStreak, int nToday);
    // The streak as it stands on day nToday: the last streak while it can still grow (the last day
    // played is today or yesterday), else 0.
    static int CurrentStreak(int nLastDay, int nLastStreak, int nToday);

    // The result line: strFormat with "{day}", "{score}" and "{streak}" filled in, then a row of
    // squares (a green one per board solved in time, a red one for the board the time ran out
    // on), then the day's page when strDayPage is not empty.
    static std::string ShareLine(const std::string& strFormat, int nDay, int nScore, int nStreak,
                                 const std::string& strDayPage);
};
