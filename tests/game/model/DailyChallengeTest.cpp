// The daily challenge's rules: day names, the boards a day gives, the streak and the result line.

#include "ModelFixture.h"
#include "game/model/DailyChallenge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DailyChallengeTest, DayNamesReadBackAndRefuseWhatIsNoDate)
{
    EXPECT_EQ(CDailyChallenge::ParseDay("1970-01-01"), 0);
    EXPECT_EQ(CDailyChallenge::FormatDay(0), "1970-01-01");
    for (const char* pszDay : {"2027-01-01", "2024-02-29", "2000-02-29", "1999-12-31", "9999-12-31"})
        EXPECT_EQ(CDailyChallenge::FormatDay(CDailyChallenge::ParseDay(pszDay)), pszDay) << pszDay;
    EXPECT_EQ(CDailyChallenge::ParseDay("2027-01-02") - CDailyChallenge::ParseDay("2026-12-31"), 2);
    for (const char* pszBad : {"", "2027-1-01", "2027-01-1", "2027/01/01", "2027-02-29", "1900-02-29", "2027-13-01",
                               "2027-04-31", "2027-00-10", "1969-12-31", "+027-01-01", "2027-01-01 ", "２０２７-01-01"})
        EXPECT_EQ(CDailyChallenge::ParseDay(pszBad), CDailyChallenge::NO_DAY) << pszBad;
}

TEST(DailyChallengeTest, TheDayOfATimeIsItsUtcDate)
{
    const int nDay = CDailyChallenge::ParseDay("2027-01-01");
    const int64_t nMidnight = static_cast<int64_t>(nDay) * 86400;
    EXPECT_EQ(CDailyChallenge::DayOfTime(nMidnight), nDay);
    EXPECT_EQ(CDailyChallenge::DayOfTime(nMidnight + 86399), nDay);
    EXPECT_EQ(CDailyChallenge::DayOfTime(nMidnight - 1), nDay - 1);
    EXPECT_EQ(CDailyChallenge::DayOfTime(-1), -1);
}

// The pictures and links of the first boards of a daily game, as text.
std::string DailyBoards(int nDay, long nUnrelatedSeed)
{
    ModelFixture fixture;
    CTrackUserData& model = fixture.m_model;
    model.m_nDailyDay = nDay;
    model.Mode01_PrepareToPlay();
    std::string strBoards;
    for (int nBoard = 0; nBoard < 12; ++nBoard) {
        // Whatever else draws random numbers between boards does not change the next board.
        srand48(nUnrelatedSeed + nBoard);
        if (nBoard == 0)
            model.Mode01_PokeQuestion();
        else
            model.Mode01_PokeCorrect();
        for (int y = 0; y < model.m_nGridRows; ++y)
            for (int x = 0; x < model.m_nGridColumns; ++x) {
                const SSpotTouchEntity* pSpot = model.GetSpot(x, y);
                strBoards += std::to_string(pSpot->m_eSpotType) + "-" + std::to_string(pSpot->m_nSpotIndex) + "/" +
                    std::to_string(pSpot->m_nLinkNumber) + " ";
            }
        strBoards += "|";
    }
    return strBoards;
}

TEST(DailyChallengeTest, OneDateGivesTheSameBoardsAndAnotherDateOthers)
{
    const int nDay = CDailyChallenge::ParseDay("2027-01-01");
    const std::string strBoards = DailyBoards(nDay, 7);
    EXPECT_EQ(DailyBoards(nDay, 123456), strBoards);
    EXPECT_NE(DailyBoards(nDay + 1, 7), strBoards);
    EXPECT_NE(DailyBoards(nDay - 365, 7), strBoards);
    // Every board of a day has its own seed, and no two days share their first board's.
    EXPECT_NE(CDailyChallenge::BoardSeed(nDay, 1), CDailyChallenge::BoardSeed(nDay, 2));
    EXPECT_NE(CDailyChallenge::BoardSeed(nDay, 1), CDailyChallenge::BoardSeed(nDay + 1, 1));
}

TEST(DailyChallengeTest, TheStreakGrowsDayByDayAndResetsAfterAMissedDay)
{
    const int nDay = 20000;
    struct {
        int nLastDay;
        int nLastStreak;
        int nToday;
        int nNext;
        int nCurrent;
    } const aCases[] = {
        {CDailyChallenge::NO_DAY, 0, nDay, 1, 0},  // the first day played
        {nDay - 1, 4, nDay, 5, 4},  // yesterday played: one more
        {nDay, 5, nDay, 5, 5},  // today already played
        {nDay - 2, 9, nDay, 1, 0},  // a missed day starts again
        {nDay - 400, 3, nDay, 1, 0},
    };
    for (const auto& c : aCases) {
        EXPECT_EQ(CDailyChallenge::NextStreak(c.nLastDay, c.nLastStreak, c.nToday), c.nNext) << c.nLastDay;
        EXPECT_EQ(CDailyChallenge::CurrentStreak(c.nLastDay, c.nLastStreak, c.nToday), c.nCurrent) << c.nLastDay;
    }
}

TEST(DailyChallengeTest, TheResultLineOfAFixedGameIsExact)
{
    const int nDay = CDailyChallenge::ParseDay("2027-01-01");
    const std::string strFormat = "#Wobbleparade Daily {day} · Score {score} · Streak {streak}";
    EXPECT_EQ(CDailyChallenge::ShareLine(strFormat, nDay, 3, 2, ""),
              "#Wobbleparade Daily 2027-01-01 · Score 3 · Streak 2\n🟩🟩🟩🟥");
    EXPECT_EQ(
        CDailyChallenge::ShareLine("{streak}日連続 {score}", nDay, 0, 1, "http://127.0.0.1:1337/daily/2027-01-01"),
        "1日連続 0\n🟥\nhttp://127.0.0.1:1337/daily/2027-01-01");
    std::string strLong = "32\n";
    for (int i = 0; i < CDailyChallenge::SHARE_ROW_SQUARES; ++i)
        strLong += "🟩";
    EXPECT_EQ(CDailyChallenge::ShareLine("{score}", nDay, 32, 1, ""), strLong + " +2 🟥");
}

}  // namespace
