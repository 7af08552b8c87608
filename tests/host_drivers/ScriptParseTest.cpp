/*
 * Runs script text held in string literals through CScriptParser::Parse and compares the commands
 * or the error that come back. Scripts meant to parse go through ParseOk, which hands the commands
 * to the test; faulty ones call Parse directly from a table, because there the message is the
 * result. No game scene is started, so points and targets are checked as parsed values and not as
 * places on a screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/ScriptParser.h"

namespace {

// A failed parse is recorded with its message but does not stop the test, so callers assert the
// size of the vector before they index it.
std::vector<SScriptCommand> ParseOk(const std::string& strText)
{
    std::vector<SScriptCommand> vecCommands;
    std::string strError;
    EXPECT_TRUE(CScriptParser::Parse(strText, vecCommands, strError)) << strError;
    return vecCommands;
}

TEST(ScriptParse, FramesAreAbsoluteOrRelativeToThePreviousCommand)
{
    const auto vecCommands = ParseOk("# start\n10 tap 100 200\n\n+5 key back   # leave\n+0 probe x\n40 quit\n");
    ASSERT_EQ(vecCommands.size(), 4u);
    EXPECT_EQ(vecCommands[0].m_nFrame, 10u);
    EXPECT_EQ(vecCommands[0].m_nLine, 2);
    EXPECT_EQ(vecCommands[1].m_nFrame, 15u);
    EXPECT_EQ(vecCommands[1].m_strText, "back");
    EXPECT_EQ(vecCommands[2].m_nFrame, 15u);
    EXPECT_EQ(vecCommands[3].m_nFrame, 40u);
    EXPECT_EQ(vecCommands[3].m_eOp, EScriptOp::Quit);
}

TEST(ScriptParse, PointsArePixelsSharesOrTargets)
{
    // The 20 after drag is its frame count; the rest makes four points: a pixel pair, a percentage
    // pair and two targets.
    const auto vecCommands = ParseOk("0 drag 20 10 20 50% 75% @cell:2,3 @play\n1 tap @pause 9\n2 tap 5 6 3\n3 tap 5 6\n");
    ASSERT_EQ(vecCommands.size(), 4u);
    const auto& vecPoints = vecCommands[0].m_vecPoints;
    ASSERT_EQ(vecPoints.size(), 4u);
    EXPECT_EQ(vecCommands[0].m_nCount, 20);
    EXPECT_FLOAT_EQ(vecPoints[0].m_fX, 10.0f);
    EXPECT_FALSE(vecPoints[0].m_bXShare);
    EXPECT_FLOAT_EQ(vecPoints[1].m_fY, 75.0f);
    EXPECT_TRUE(vecPoints[1].m_bXShare);
    EXPECT_TRUE(vecPoints[1].m_bYShare);
    EXPECT_EQ(vecPoints[2].m_strTarget, "cell:2,3");
    EXPECT_EQ(vecPoints[3].m_strTarget, "play");
    EXPECT_EQ(vecCommands[1].m_nCount, 9);
    EXPECT_EQ(vecCommands[1].m_vecPoints[0].m_strTarget, "pause");
    EXPECT_EQ(vecCommands[2].m_nCount, 3);
    // A tap without a trailing number gets a hold of 2.
    EXPECT_EQ(vecCommands[3].m_nCount, 2);
}

TEST(ScriptParse, TextKeepsSpacesAndHashesAndUnescapes)
{
    // The doubled backslash puts a backslash and an n into the script, which the parser turns into
    // a line break; the plain \n after it ends the script line. A # after text belongs to the text
    // and starts no comment.
    const auto vecCommands = ParseOk("5 text Ava # 2\\n\n6 text back\\\\slash\n7 text\n");
    ASSERT_EQ(vecCommands.size(), 3u);
    EXPECT_EQ(vecCommands[0].m_strText, "Ava # 2\n");
    EXPECT_EQ(vecCommands[1].m_strText, "back\\slash");
    EXPECT_EQ(vecCommands[2].m_strText, "");
}

TEST(ScriptParse, FingerEventsAndOtherCommands)
{
    const auto vecCommands =
        ParseOk("1 down 3 10 10\n1 move 3 12 10\n2 up 3 12 10\n3 minimise\n4 restore\n5 screenshot a.png\n6 solve\n7 solve 20\n"
                "8 wait 250\n");
    ASSERT_EQ(vecCommands.size(), 9u);
    EXPECT_EQ(vecCommands[0].m_eOp, EScriptOp::Down);
    EXPECT_EQ(vecCommands[0].m_nCount, 3);
    EXPECT_EQ(vecCommands[2].m_eOp, EScriptOp::Up);
    EXPECT_EQ(vecCommands[3].m_eOp, EScriptOp::Minimise);
    EXPECT_EQ(vecCommands[4].m_eOp, EScriptOp::Restore);
    EXPECT_EQ(vecCommands[5].m_strText, "a.png");
    // Without an argument solve takes 12.
    EXPECT_EQ(vecCommands[6].m_nCount, 12);
    EXPECT_EQ(vecCommands[7].m_nCount, 20);
    EXPECT_EQ(vecCommands[8].m_eOp, EScriptOp::Wait);
    EXPECT_EQ(vecCommands[8].m_nCount, 250);
}

TEST(ScriptParse, BadLinesNameTheLineAndTheFault)
{
    struct SCase {
        const char* pszScript;
        const char* pszError;
    };
    const SCase aCases[] = {
        {"10 jump 1 2\n", "line 1: unknown command 'jump'"},
        {"\n10 tap\n", "line 2: tap needs a point"},
        {"x tap 1 2\n", "line 1: bad frame 'x'"},
        {"20 quit\n10 quit\n", "line 2: frame 10 comes before frame 20"},
        {"1 tap 1\n", "line 1: bad point at '1'"},
        {"1 tap 1 2 0\n", "line 1: bad hold '0'"},
        {"1 tap @nowhere\n", "line 1: unknown target @nowhere"},
        {"1 drag 0 1 2 3 4\n", "line 1: drag needs a frame count of at least 1"},
        {"1 drag 5 1 2\n", "line 1: drag needs at least two points"},
        {"1 down 5 1 2\n", "line 1: finger id must be 0 to 4"},
        {"1 key home\n", "line 1: key takes back, menu, enter or backspace"},
        {"1 text a\\tb\n", "line 1: bad escape in text"},
        {"1 probe\n", "line 1: probe takes one word"},
        {"1 quit now\n", "line 1: quit takes no arguments"},
        {"1 solve 0\n", "line 1: bad frame count '0'"},
        {"1 wait 0\n", "line 1: wait takes a time from 1 to 10000 ms"},
        {"1 wait\n", "line 1: wait takes a time from 1 to 10000 ms"},
        {"7\n", "line 1: a frame and a command are needed"},
    };
    for (const SCase& testCase : aCases) {
        std::vector<SScriptCommand> vecCommands;
        std::string strError;
        EXPECT_FALSE(CScriptParser::Parse(testCase.pszScript, vecCommands, strError)) << testCase.pszScript;
        // The whole message is compared, so rewording an error in the parser means changing this
        // table too.
        EXPECT_EQ(strError, testCase.pszError) << testCase.pszScript;
    }
}

}  // namespace
