#include "game/model/DailyChallenge.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr int64_t SECONDS_PER_DAY = 86400;
constexpr int FIRST_YEAR = 1970;
constexpr int LAST_YEAR = 9999;
const char* const SQUARE_SOLVED = "\xF0\x9F\x9F\xA9";  // U+1F7E9 green square
const char* const SQUARE_MISSED = "\xF0\x9F\x9F\xA5";  // U+1F7E5 red square

// Days from 1970-01-01 to a civil date, and back (proleptic Gregorian calendar).
int DaysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int nDay, int& y, int& m, int& d)
{
    const int z = nDay + 719468;
    const int era = z / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y = yoe + era * 400 + (m <= 2);
}

int s_nPinnedDay = CDailyChallenge::NO_DAY;

void Replace(std::string& strText, const std::string& strField, const std::string& strValue)
{
    for (size_t n = strText.find(strField); n != std::string::npos; n = strText.find(strField, n + strValue.size()))
        strText.replace(n, strField.size(), strValue);
}

}  // namespace

int CDailyChallenge::Today()
{
    return s_nPinnedDay != NO_DAY ? s_nPinnedDay : DayOfTime(static_cast<int64_t>(std::time(nullptr)));
}

void CDailyChallenge::PinToday(int nDay)
{
    s_nPinnedDay = nDay;
}

int CDailyChallenge::DayOfTime(int64_t nSeconds)
{
    const int64_t nDay = nSeconds / SECONDS_PER_DAY - (nSeconds % SECONDS_PER_DAY < 0 ? 1 : 0);
    return static_cast<int>(nDay);
}

std::string CDailyChallenge::FormatDay(int nDay)
{
    int y = 0, m = 0, d = 0;
    CivilFromDays(nDay, y, m, d);
    char szDay[40];
    std::snprintf(szDay, sizeof szDay, "%04d-%02d-%02d", y, m, d);
    return szDay;
}

int CDailyChallenge::ParseDay(const std::string& strDay)
{
    if (strDay.size() != 10 || strDay[4] != '-' || strDay[7] != '-')
        return NO_DAY;
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (strDay[i] < '0' || strDay[i] > '9')
            return NO_DAY;
    const int y = std::stoi(strDay.substr(0, 4));
    const int m = std::stoi(strDay.substr(5, 2));
    const int d = std::stoi(strDay.substr(8, 2));
    if (y < FIRST_YEAR || y > LAST_YEAR || m < 1 || m > 12 || d < 1)
        return NO_DAY;
    const int nDay = DaysFromCivil(y, m, d);
    // A day past the month's end comes back as another date.
    return FormatDay(nDay) == strDay ? nDay : NO_DAY;
}

// A splitmix64 step over day and board: neighbouring days and boards get unrelated seeds.
long CDailyChallenge::BoardSeed(int nDay, int nBoard)
{
    uint64_t x = (static_cast<uint64_t>(static_cast<uint32_t>(nDay)) << 32) | static_cast<uint32_t>(nBoard);
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    // srand48 takes the low 32 bits.
    return static_cast<long>(x & 0x7FFFFFFFull);
}

int CDailyChallenge::NextStreak(int nLastDay, int nLastStreak, int nToday)
{
    if (nLastDay == nToday && nLastStreak > 0)
        return nLastStreak;
    if (nLastDay == nToday - 1 && nLastStreak > 0)
        return nLastStreak + 1;
    return 1;
}

int CDailyChallenge::CurrentStreak(int nLastDay, int nLastStreak, int nToday)
{
    return (nLastDay == nToday || nLastDay == nToday - 1) ? nLastStreak : 0;
}

std::string CDailyChallenge::ShareLine(const std::string& strFormat, int nDay, int nScore, int nStreak,
                                       const std::string& strDayPage)
{
    std::string strLine = strFormat;
    Replace(strLine, "{day}", FormatDay(nDay));
    Replace(strLine, "{score}", std::to_string(nScore));
    Replace(strLine, "{streak}", std::to_string(nStreak));
    strLine += "\n";
    for (int i = 0; i < nScore && i < SHARE_ROW_SQUARES; ++i)
        strLine += SQUARE_SOLVED;
    if (nScore > SHARE_ROW_SQUARES)
        strLine += " +" + std::to_string(nScore - SHARE_ROW_SQUARES) + " ";
    strLine += SQUARE_MISSED;
    if (!strDayPage.empty())
        strLine += "\n" + strDayPage;
    return strLine;
}
