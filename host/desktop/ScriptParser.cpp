#include "ScriptParser.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

const std::map<std::string, EScriptOp>& OpNames()
{
    // Built on the first call and shared afterwards. Words must match exactly, including case.
    static const std::map<std::string, EScriptOp> s_mapOps{
        {"tap", EScriptOp::Tap},           {"drag", EScriptOp::Drag},
        {"down", EScriptOp::Down},         {"move", EScriptOp::Move},
        {"up", EScriptOp::Up},             {"key", EScriptOp::Key},
        {"text", EScriptOp::Text},         {"minimise", EScriptOp::Minimise},
        {"restore", EScriptOp::Restore},   {"screenshot", EScriptOp::Screenshot},
        {"solve", EScriptOp::Solve},       {"probe", EScriptOp::Probe},
        {"wait", EScriptOp::Wait},         {"quit", EScriptOp::Quit},
    };
    return s_mapOps;
}

bool ParseInt(const std::string& strWord, long long& nOut)
{
    const char* pBegin = strWord.data();
    const char* pEnd = pBegin + strWord.size();
    // Succeeds only if the whole word is a number in range: "12" passes, while an empty word,
    // "12a" and "+5" fail. Parse therefore strips the plus of a relative frame before calling
    // this.
    auto result = std::from_chars(pBegin, pEnd, nOut);
    return result.ec == std::errc() && result.ptr == pEnd;
}

// A coordinate: a number, or a number followed by '%'.
bool ParseCoordinate(std::string strWord, float& fOut, bool& bShare)
{
    // The percentage is kept as written, not divided: "50%" gives 50 with bShare set, and "50"
    // gives 50 without it. A lone "%" is empty after the cut and fails.
    bShare = !strWord.empty() && strWord.back() == '%';
    if (bShare)
        strWord.pop_back();
    if (strWord.empty())
        return false;
    char* pEnd = nullptr;
    fOut = std::strtof(strWord.c_str(), &pEnd);
    return pEnd == strWord.c_str() + strWord.size();
}

bool IsKnownTarget(const std::string& strTarget)
{
    static const char* const s_apszTargets[] = {
        "play",  "moregames", "share",      "like",  "gameservices", "settings", "leaderboard", "name",   "daily",
        "pause", "freeze",    "scoreshare", "retry", "rate",         "close",    "today",       "alltime"};
    for (const char* pszTarget : s_apszTargets)
        if (strTarget == pszTarget)
            return true;
    int nColumn = 0;
    int nRow = 0;
    char cTail = 0;
    return std::sscanf(strTarget.c_str(), "cell:%d,%d%c", &nColumn, &nRow, &cTail) == 2;
}

// Reads the points of a command from words[nFirst, nEnd).
bool ParsePoints(const std::vector<std::string>& vecWords, size_t nFirst, size_t nEnd,
                 std::vector<SScriptPoint>& vecOut, std::string& strError)
{
    // The step depends on the kind of point: a target takes one word, a plain point two. "@play
    // 100 50%" yields two points. Words come from a whitespace split and are not empty, so looking
    // at their first character is valid.
    for (size_t i = nFirst; i < nEnd;) {
        SScriptPoint point;
        if (vecWords[i][0] == '@') {
            point.m_strTarget = vecWords[i].substr(1);
            if (!IsKnownTarget(point.m_strTarget)) {
                strError = "unknown target " + vecWords[i];
                return false;
            }
            i += 1;
        } else {
            // The bound is tested first, so an x without its y is reported and the word after the
            // range is not read.
            if (i + 1 >= nEnd || !ParseCoordinate(vecWords[i], point.m_fX, point.m_bXShare) ||
                !ParseCoordinate(vecWords[i + 1], point.m_fY, point.m_bYShare)) {
                strError = "bad point at '" + vecWords[i] + "'";
                return false;
            }
            i += 2;
        }
        vecOut.push_back(point);
    }
    return true;
}

// The text of a text command: the rest of the line after the word "text", with escapes.
bool UnescapeText(const std::string& strRaw, std::string& strOut, std::string& strError)
{
    for (size_t i = 0; i < strRaw.size(); ++i) {
        if (strRaw[i] != '\\') {
            strOut += strRaw[i];
            continue;
        }
        if (i + 1 == strRaw.size() || (strRaw[i + 1] != 'n' && strRaw[i + 1] != '\\')) {
            strError = "bad escape in text";
            return false;
        }
        // The increment skips the escape letter, so the two characters of \n become one line
        // break.
        strOut += strRaw[++i] == 'n' ? '\n' : '\\';
    }
    return true;
}

// One line's command after its frame; vecWords[0] is the frame, vecWords[1] the command.
bool ParseCommand(const std::vector<std::string>& vecWords, const std::string& strLine,
                  SScriptCommand& command, std::string& strError)
{
    auto itOp = OpNames().find(vecWords[1]);
    if (itOp == OpNames().end()) {
        strError = "unknown command '" + vecWords[1] + "'";
        return false;
    }
    command.m_eOp = itOp->second;
    // Needs at least two words, which Parse has checked; with fewer, the unsigned subtraction
    // would wrap to a huge count.
    const size_t nArgs = vecWords.size() - 2;
    long long nValue = 0;
    // m_nCount changes meaning with the operation: hold for tap, frames for drag and solve, finger
    // id for down, move and up, and milliseconds for wait.
    switch (command.m_eOp) {
    case EScriptOp::Tap:
        if (nArgs == 0) {
            strError = "tap needs a point";
            return false;
        }
        // The hold used when the command gives none.
        command.m_nCount = 2;
        {
            // An odd word count after a plain point, or two words after a target, is the hold.
            size_t nEnd = vecWords.size();
            bool bTarget = vecWords[2][0] == '@';
            // For "0 tap 100 200 5" there are three arguments, so 5 becomes the hold and nEnd
            // drops from 5 to 4, leaving 100 and 200 as the point. With four numbers no hold is
            // taken, two points are read and the size check below rejects them.
            if ((bTarget && nArgs == 2) || (!bTarget && nArgs == 3)) {
                if (!ParseInt(vecWords.back(), nValue) || nValue < 1) {
                    strError = "bad hold '" + vecWords.back() + "'";
                    return false;
                }
                command.m_nCount = static_cast<int>(nValue);
                nEnd -= 1;
            }
            if (!ParsePoints(vecWords, 2, nEnd, command.m_vecPoints, strError))
                return false;
            if (command.m_vecPoints.size() != 1) {
                strError = "tap takes one point";
                return false;
            }
        }
        return true;
    case EScriptOp::Drag:
        // The argument count is tested first because vecWords[2] exists only if there is one. In
        // "0 drag 30 @cell:1,2 @cell:4,2" the 30 is the frame count and the points start at word
        // 3.
        if (nArgs < 1 || !ParseInt(vecWords[2], nValue) || nValue < 1) {
            strError = "drag needs a frame count of at least 1";
            return false;
        }
        command.m_nCount = static_cast<int>(nValue);
        if (!ParsePoints(vecWords, 3, vecWords.size(), command.m_vecPoints, strError))
            return false;
        if (command.m_vecPoints.size() < 2) {
            strError = "drag needs at least two points";
            return false;
        }
        return true;
    case EScriptOp::Down:
    case EScriptOp::Move:
    case EScriptOp::Up:
        // Two arguments are the least that can work, a finger id and a target; a plain point makes
        // it three.
        if (nArgs < 2 || !ParseInt(vecWords[2], nValue) || nValue < 0 || nValue > 4) {
            strError = "finger id must be 0 to 4";
            return false;
        }
        command.m_nCount = static_cast<int>(nValue);
        if (!ParsePoints(vecWords, 3, vecWords.size(), command.m_vecPoints, strError))
            return false;
        if (command.m_vecPoints.size() != 1) {
            strError = vecWords[1] + " takes one point";
            return false;
        }
        return true;
    case EScriptOp::Key:
        if (nArgs != 1 || (vecWords[2] != "back" && vecWords[2] != "menu" && vecWords[2] != "enter" &&
                           vecWords[2] != "backspace")) {
            strError = "key takes back, menu, enter or backspace";
            return false;
        }
        command.m_strText = vecWords[2];
        return true;
    case EScriptOp::Text: {
        // Works on the raw line, since splitting into words would lose repeated spaces. The frame
        // before it holds only digits and perhaps a plus, so the first "text" found is the
        // command. One space after it is the separator and further ones belong to the text: "5
        // text  hi" gives " hi", and "5 text" alone gives empty text.
        size_t nStart = strLine.find("text") + 4;
        if (nStart < strLine.size() && strLine[nStart] == ' ')
            ++nStart;
        return UnescapeText(strLine.substr(nStart), command.m_strText, strError);
    }
    case EScriptOp::Screenshot:
    case EScriptOp::Probe:
        if (nArgs != 1) {
            strError = vecWords[1] + " takes one word";
            return false;
        }
        command.m_strText = vecWords[2];
        return true;
    case EScriptOp::Solve:
        // Frame count used when the command names none.
        command.m_nCount = 12;
        if (nArgs == 1) {
            if (!ParseInt(vecWords[2], nValue) || nValue < 1) {
                strError = "bad frame count '" + vecWords[2] + "'";
                return false;
            }
            command.m_nCount = static_cast<int>(nValue);
        } else if (nArgs > 1) {
            strError = "solve takes at most a frame count";
            return false;
        }
        return true;
    case EScriptOp::Wait:
        if (nArgs != 1 || !ParseInt(vecWords[2], nValue) || nValue < 1 || nValue > 10000) {
            strError = "wait takes a time from 1 to 10000 ms";
            return false;
        }
        command.m_nCount = static_cast<int>(nValue);
        return true;
    case EScriptOp::Minimise:
    case EScriptOp::Restore:
    case EScriptOp::Quit:
        if (nArgs != 0) {
            strError = vecWords[1] + " takes no arguments";
            return false;
        }
        return true;
    }
    return true;
}

}  // namespace

// Appends to vecCommands as it goes, so after a failure the commands of the lines before the bad
// one are still in the list; only a true result means a complete script.
bool CScriptParser::Parse(const std::string& strText, std::vector<SScriptCommand>& vecCommands,
                          std::string& strError)
{
    std::istringstream stream(strText);
    std::string strLine;
    uint64_t nLastFrame = 0;
    int nLine = 0;
    while (std::getline(stream, strLine)) {
        ++nLine;
        // getline cuts at the line feed only. Splitting into words would ignore a leftover
        // carriage return, but a text command reads the raw line and would type it.
        if (!strLine.empty() && strLine.back() == '\r')
            strLine.pop_back();
        // Comments end a line, except inside the text of a text command.
        std::istringstream words(strLine);
        std::vector<std::string> vecWords;
        for (std::string strWord; words >> strWord;) {
            // A hash starts a comment only at the beginning of a word, so "a#b" stays whole. From
            // the third word of a text command on it is ordinary text.
            if (strWord[0] == '#' && !(vecWords.size() >= 2 && vecWords[1] == "text"))
                break;
            vecWords.push_back(strWord);
        }
        if (vecWords.empty())
            continue;
        // Returns false, so a check can set the message and leave Parse in one statement.
        auto fail = [&](const std::string& strWhat) {
            strError = "line " + std::to_string(nLine) + ": " + strWhat;
            return false;
        };
        if (vecWords.size() < 2)
            return fail("a frame and a command are needed");
        long long nValue = 0;
        const bool bRelative = vecWords[0][0] == '+';
        if (!ParseInt(bRelative ? vecWords[0].substr(1) : vecWords[0], nValue) || nValue < 0)
            return fail("bad frame '" + vecWords[0] + "'");
        // A plus counts from the frame of the previous command, or from 0 for the first: after a
        // command at frame 10, "+5" means 15.
        const uint64_t nFrame = bRelative ? nLastFrame + static_cast<uint64_t>(nValue) : static_cast<uint64_t>(nValue);
        // Equal frames are allowed, so several commands can share one frame in file order.
        if (nFrame < nLastFrame)
            return fail("frame " + std::to_string(nFrame) + " comes before frame " + std::to_string(nLastFrame));
        SScriptCommand command;
        command.m_nLine = nLine;
        command.m_nFrame = nFrame;
        std::string strCommandError;
        if (!ParseCommand(vecWords, strLine, command, strCommandError))
            return fail(strCommandError);
        vecCommands.push_back(std::move(command));
        nLastFrame = nFrame;
    }
    return true;
}
