#include "app/Utility.h"
#include "base/DateTimeClock.h"
#include "base/DownloadAge.h"

#include <gtest/gtest.h>

#include <sys/time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/Node.h"

namespace
{
// Halves move away from zero on both sides: -2.5 gives -3, where adding 0.5 and rounding down
// would give -2.
TEST(UtilityTest, MyRoundRoundsHalfAwayFromZero)
{
    const std::pair<float, int> aCases[] = {
        {2.5f, 3},  {-2.5f, -3}, {-0.4f, 0}, {0.4f, 0},     {0.5f, 1},       {-0.5f, -1},
        {1.49f, 1}, {-1.49f, -1}, {0.0f, 0}, {-0.0f, 0},    {1234.5f, 1235}, {-1234.5f, -1235},
    };
    for (const auto& [fValue, nExpected] : aCases)
        EXPECT_EQ(MyRound(fValue), nExpected) << fValue;
}

TEST(UtilityTest, ScoreFormatGroupsThousands)
{
    const std::pair<int, const char*> aCases[] = {
        {0, "0"},           {7, "7"},
        {999, "999"},       {1000, "1,000"},
        {1234, "1,234"},    {99999, "99,999"},
        {100000, "100,000"}, {1000000, "1,000,000"},
        {2147483647, "2,147,483,647"},
    };
    for (const auto& [nValue, szExpected] : aCases)
    {
        // The longest result, "2,147,483,647", has 13 characters plus the end mark and fits in 16.
        // The function returns the caller's buffer, so the text lives as long as that array.
        char szBuffer[16];
        EXPECT_EQ(ScoreFormat(nValue, szBuffer), szBuffer);
        EXPECT_STREQ(szBuffer, szExpected);
    }
}

TEST(UtilityTest, ClockFormats)
{
    EXPECT_EQ(TimeToString(0), "00:00:00");
    EXPECT_EQ(TimeToString(3661), "01:01:01");
    EXPECT_EQ(TimeToString(86399), "23:59:59");
    // 90061 = 25 * 3600 + 61, which leaves one minute and one second.
    EXPECT_EQ(TimeToString(90061), "25:01:01"); // hours are not wrapped at a day
    // The seconds are cut off and not rounded, so 3599 stays at 59 minutes.
    EXPECT_EQ(TimeToStringHHMM(3599), "00:59");
    EXPECT_EQ(TimeToStringHHMM(7260), "02:01");
    EXPECT_EQ(TimeToStringMMSS(59), "0:59");
    // 754 = 12 * 60 + 34. The minutes carry no leading zero, but the seconds do.
    EXPECT_EQ(TimeToStringMMSS(754), "12:34");
    EXPECT_EQ(TimeToStringMMSS(3661), "1:01"); // minutes within the hour
}

// Whole units are counted and the rest is dropped: three weeks and five days read "3 weeks ago".
// The plural is used even for one.
TEST(UtilityTest, TimeToAgoUsesTheLargestNonZeroUnit)
{
    const std::pair<int, const char*> aCases[] = {
        {0, "0 seconds ago"},       {59, "59 seconds ago"},  {60, "1 minutes ago"},
        {3599, "59 minutes ago"},   {3600, "1 hours ago"},   {3661, "1 hours ago"},
        {86399, "23 hours ago"},    {86400, "1 days ago"},   {604799, "6 days ago"},
        {604800, "1 weeks ago"},    {3 * 604800 + 5 * 86400, "3 weeks ago"},
    };
    for (const auto& [nSeconds, szExpected] : aCases)
        EXPECT_EQ(TimeToAgo(nSeconds), szExpected) << nSeconds;
}

// The input is in minutes, and one unit is shown. 10079 is a minute short of seven days, so it
// gives "6d".
TEST(UtilityTest, GetTimeStringOfMinutes)
{
    const std::pair<int, const char*> aCases[] = {
        {0, "0m"},     {59, "59m"},   {60, "1h"},  {119, "1h"},  {120, "2h"},   {1439, "23h"},
        {1440, "1d"},  {2879, "1d"},  {2880, "2d"}, {10079, "6d"},
    };
    for (const auto& [nMinutes, szExpected] : aCases)
        EXPECT_EQ(GetTimeString(nMinutes), szExpected) << nMinutes;
}

TEST(UtilityTest, GetFirstNameTakesTextBeforeTheFirstSpace)
{
    const std::pair<const char*, const char*> aCases[] = {
        {"Ada Lovelace", "Ada"}, {"Ada Byron Lovelace", "Ada"}, {"Cher", "Cher"}, {"", ""},
        {" Leading", ""},        {"Trailing ", "Trailing"},
    };
    for (const auto& [szFull, szExpected] : aCases)
    {
        // The old text must be replaced even when the result is empty, as it is for "" and "
        // Leading".
        std::string strFirst = "stale";
        GetFirstName(szFull, strFirst);
        EXPECT_EQ(strFirst, szExpected) << '"' << szFull << '"';
    }
}

// The values are unsorted and include a negative number and zero, so sorting or skipping would
// show. Fewer arguments give a shorter list without padding.
TEST(UtilityTest, CreateValueVectorKeepsArgumentOrder)
{
    const eng::ValueList vecFive = CreateValueVector(5, -4, 3, 0, 1);
    ASSERT_EQ(vecFive.size(), 5u);
    const int anExpected[] = {5, -4, 3, 0, 1};
    for (size_t i = 0; i < vecFive.size(); ++i)
    {
        EXPECT_EQ(vecFive[i].type(), eng::Value::Type::Int);
        EXPECT_EQ(vecFive[i].asInt(), anExpected[i]);
    }
    EXPECT_EQ(CreateValueVector(9), (eng::ValueList{eng::Value(9)}));
    EXPECT_EQ(CreateValueVector(1, 2), (eng::ValueList{eng::Value(1), eng::Value(2)}));
    EXPECT_EQ(CreateValueVector(1, 2, 3), (eng::ValueList{eng::Value(1), eng::Value(2), eng::Value(3)}));
    EXPECT_EQ(CreateValueVector(1, 2, 3, 4),
              (eng::ValueList{eng::Value(1), eng::Value(2), eng::Value(3), eng::Value(4)}));
}

TEST(UtilityTest, RandomValueBetweenRepeatsForASeedAndCoversTheRange)
{
    // The function draws from the drand48 generator, so the same seed must give the same number
    // again.
    srand48(1234);
    const float fFirst = RandomValueBetween(10.0f, 20.0f);
    srand48(1234);
    EXPECT_EQ(RandomValueBetween(10.0f, 20.0f), fFirst) << "the game's seeds fix its draws";

    srand48(99);
    // Each extreme starts at the opposite end of the range, so the first draw replaces both.
    float fLowest = 1.0f;
    float fHighest = -1.0f;
    for (int i = 0; i < 10000; ++i)
    {
        const float fValue = RandomValueBetween(-1.0f, 1.0f);
        ASSERT_GE(fValue, -1.0f);
        // The upper bound itself is never returned, except when both bounds are equal, as in the
        // last check.
        ASSERT_LT(fValue, 1.0f);
        fLowest = std::min(fLowest, fValue);
        fHighest = std::max(fHighest, fValue);
    }
    // The outer 0.01 is 0.5 percent of the range, so 10000 draws should hit it about 50 times at
    // each end; the fixed seed keeps the outcome the same on each run.
    EXPECT_LT(fLowest, -0.99f);
    EXPECT_GT(fHighest, 0.99f);
    EXPECT_EQ(RandomValueBetween(3.0f, 3.0f), 3.0f);
}

TEST(UtilityTest, APinnedDateTimeClockIsReadUntilItIsGivenBack)
{
    int nNext = 1600000000;
    // The clock refers to a local variable, so it must be taken out again before the test returns.
    SetDateTimeClock([&nNext] { return nNext++; });
    EXPECT_EQ(GetCurrentDateTime(), 1600000000);
    EXPECT_EQ(GetCurrentDateTime(), 1600000001);

    // An empty function brings back the system time.
    SetDateTimeClock({});
    const time_t nBefore = std::time(nullptr);
    const int nDateTime = GetCurrentDateTime();
    // The value is held between two readings of the system clock, so a second that ticks over in
    // between does no harm.
    EXPECT_GE(nDateTime, nBefore) << "the wall clock again";
    EXPECT_LE(nDateTime, std::time(nullptr));
    // Two readings moved the counter by two, which shows that each call asks the clock once and
    // the later call did not ask it at all.
    EXPECT_EQ(nNext, 1600000002);
}

// The smaller of the two ratios is set on both axes and returned. For 200 x 100 in a 100 x 100 box
// that is min(0.5, 1) = 0.5; for 40 x 40 in 100 x 120 it is min(2.5, 3) = 2.5.
TEST(UtilityTest, RescaleNodeFitsTheBox)
{
    eng::Node* pcWide = eng::Node::create();
    pcWide->setContentSize(eng::Size(200.0f, 100.0f));
    EXPECT_FLOAT_EQ(RescaleNode(pcWide, 100.0f, 100.0f), 0.5f);
    EXPECT_FLOAT_EQ(pcWide->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(pcWide->scaleY(), 0.5f);

    eng::Node* pcTall = eng::Node::create();
    pcTall->setContentSize(eng::Size(50.0f, 200.0f));
    EXPECT_FLOAT_EQ(RescaleNode(pcTall, 100.0f, 100.0f), 0.5f);

    eng::Node* pcSmall = eng::Node::create();
    pcSmall->setContentSize(eng::Size(40.0f, 40.0f));
    EXPECT_FLOAT_EQ(RescaleNode(pcSmall, 100.0f, 120.0f), 2.5f); // grows to fit as well
    EXPECT_FLOAT_EQ(pcSmall->scaleY(), 2.5f);
}

TEST(UtilityTest, RescaleNodeLeavesAnEmptyNodeAlone)
{
    eng::Node* pcEmpty = eng::Node::create();
    pcEmpty->setScale(0.7f);
    EXPECT_FLOAT_EQ(RescaleNode(pcEmpty, 100.0f, 100.0f), 1.0f);
    EXPECT_FLOAT_EQ(pcEmpty->scaleX(), 0.7f);
    EXPECT_FLOAT_EQ(pcEmpty->scaleY(), 0.7f);
}

// Files with chosen modification times in a fresh folder.
class NeedToDownloadFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the unique name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char szTemplate[] = "/tmp/wp_download_XXXXXX";
        ASSERT_NE(mkdtemp(szTemplate), nullptr);
        m_strDir = szTemplate;
    }

    void TearDown() override { std::filesystem::remove_all(m_strDir); }

    // A file whose modification time is nAgeSeconds before now (negative: in the future).
    std::string MakeFile(const std::string& strName, long long nAgeSeconds)
    {
        const std::string strPath = m_strDir + "/" + strName;
        // The temporary stream closes at the end of the statement; a later write would undo the
        // time set below.
        std::ofstream(strPath) << "data";
        const time_t nMtime = static_cast<time_t>(std::time(nullptr) - nAgeSeconds);
        // The first entry is the access time, the second the modification time.
        struct timeval asTimes[2] = {{nMtime, 0}, {nMtime, 0}};
        EXPECT_EQ(utimes(strPath.c_str(), asTimes), 0);
        return strPath;
    }

    // Runs the check with a file made just before it, retrying when the clock ticks in between
    // so that the age is exactly the one asked for.
    bool NeedsDownload(long long nAgeSeconds, int nMaxAge)
    {
        for (int nTry = 0; nTry < 5; ++nTry)
        {
            const time_t nStart = std::time(nullptr);
            const std::string strPath = MakeFile("file.bin", nAgeSeconds);
            bool bNeed = false;
            NeedToDownloadFile(strPath, bNeed, nMaxAge);
            // If the second has not changed, the file had exactly the requested age. A tick would
            // turn 259200 into 259201 and flip the answer at the limit.
            if (std::time(nullptr) == nStart)
                return bNeed;
        }
        ADD_FAILURE() << "the clock kept ticking";
        return false;
    }

    std::string m_strDir;
};

// A missing file is needed even with a maximum of -1, which makes an existing file count as fresh.
TEST_F(NeedToDownloadFileTest, MissingFileNeedsDownload)
{
    bool bNeed = false;
    NeedToDownloadFile(m_strDir + "/missing.xml", bNeed, 259200);
    EXPECT_TRUE(bNeed);
    bNeed = false;
    NeedToDownloadFile(m_strDir + "/missing.xml", bNeed, -1);
    EXPECT_TRUE(bNeed);
}

// The age must be greater than the maximum, so equal is fresh and an age of 1 against 0 is not.
TEST_F(NeedToDownloadFileTest, AgeAgainstMaximum)
{
    EXPECT_FALSE(NeedsDownload(0, 259200));
    EXPECT_FALSE(NeedsDownload(259200, 259200)); // exactly the maximum age is still fresh
    EXPECT_TRUE(NeedsDownload(259201, 259200));
    EXPECT_TRUE(NeedsDownload(1209600 + 3600, 1209600));
    EXPECT_FALSE(NeedsDownload(1209600 - 3600, 1209600));
    EXPECT_TRUE(NeedsDownload(1, 0));
}

// The distance from now counts without its sign: 259201 seconds ahead is as stale as 259201
// seconds ago.
TEST_F(NeedToDownloadFileTest, FutureTimesCountByDistance)
{
    EXPECT_FALSE(NeedsDownload(-100, 259200));
    EXPECT_TRUE(NeedsDownload(-259201, 259200));
}

TEST_F(NeedToDownloadFileTest, NegativeMaximumMakesAnyFileFresh)
{
    EXPECT_FALSE(NeedsDownload(10LL * 365 * 86400, -1));
}

// The file is 30 days old, 2592000 seconds, so the first limit of 1209600 sets the flag. The
// second call must clear it, or a caller that reuses the variable would download again.
TEST_F(NeedToDownloadFileTest, FlagIsResetOnEveryCall)
{
    const std::string strPath = MakeFile("old.png", 30 * 86400);
    bool bNeed = false;
    NeedToDownloadFile(strPath, bNeed, 1209600);
    EXPECT_TRUE(bNeed);
    NeedToDownloadFile(strPath, bNeed, -1);
    EXPECT_FALSE(bNeed);
}
} // namespace
