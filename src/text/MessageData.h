#pragma once
// The game's message table: every text the player reads, in ten language columns, as constant
// UTF-8 data built into the program. Nothing is loaded or cached; the column is chosen from the
// device language on every call. Main thread only.

#include "text/Language.h"

enum MSG_ID : int {
    MSG_ID_SHARE = 0,
    MSG_ID_EXIT = 1,
    MSG_ID_BACK = 2,
    MSG_ID_RETRY = 3,
    MSG_ID_RATE = 4,
    MSG_ID_ON = 5,
    MSG_ID_OFF = 6,
    MSG_ID_MORE_GAMES = 7,
    MSG_ID_PRIVACY_POLICY = 8,
    MSG_ID_TIME = 9,
    MSG_ID_BEST = 10,
    MSG_ID_SCORE = 11,
    MSG_ID_BEST_SCORE = 12,
    MSG_ID_RESULTS = 13,
    MSG_ID_STAGE = 14,
    MSG_ID_NEW = 15,
    MSG_ID_SETTINGS = 16,
    MSG_ID_SOUND = 17,
    MSG_ID_CREDITS = 18,
    MSG_ID_CREDIT_01 = 19,
    MSG_ID_CREDIT_02 = 20,
    MSG_ID_CREDIT_03 = 21,
    MSG_ID_CREDIT_04 = 22,
    MSG_ID_CREDIT_05 = 23,
    MSG_ID_CREDIT_06 = 24,
    MSG_ID_CREDIT_07 = 25,
    MSG_ID_CREDIT_08 = 26,
    MSG_ID_CREDIT_09 = 27,
    MSG_ID_CREDIT_10 = 28,
    MSG_ID_CREDIT_11 = 29,
    MSG_ID_LEADERBOARD = 30,
    MSG_ID_PLAYER = 31,
    MSG_ID_NAME_PLACEHOLDER = 32,
    MSG_ID_GET = 33,
    MSG_ID_OPEN = 34,
    MSG_ID_SHARE_TEXT_01 = 35,
    MSG_ID_SHARE_TEXT_02 = 36,
    MSG_ID_SHARE_TEXT_03 = 37,
    MSG_ID_SHARE_TEXT_04 = 38,
    MSG_ID_SHARE_TEXT_05 = 39,
    MSG_ID_SHARE_TEXT_06 = 40,
    MSG_ID_SHARE_TEXT_07 = 41,
    MSG_ID_SHARE_TEXT_08 = 42,
    MSG_ID_SHARE_TEXT_09 = 43,
    MSG_ID_SHARE_TEXT_10 = 44,
    MSG_ID_NO_OTHER_GAMES = 45,
    MSG_ID_LEADERBOARD_UNREACHABLE = 46,
    MSG_ID_TRY_AGAIN = 47,
    MSG_ID_LEAVE_GAME = 48,
    // Desktop: a button whose page is not configured.
    MSG_ID_PAGE_UNAVAILABLE = 49,
    MSG_ID_SAVE_FAILED = 50,
    MSG_ID_DAILY = 51,
    MSG_ID_DAILY_STREAK = 52,
    MSG_ID_DAILY_PRACTICE = 53,
    MSG_ID_DAILY_SHARE = 54,
    MSG_ID_LEADERBOARD_TODAY = 55,
    MSG_ID_LEADERBOARD_ALL_TIME = 56,
    MSG_ID_NO_SCORES_YET = 57,
    MSG_ID_COUNT = 58,
};

class CMessageData
{
public:
    static constexpr int LANGUAGE_COLUMN_COUNT = 10;

    // The text of eId in the device language. The pointer stays valid for the program's life;
    // an id outside the table gives "".
    static const char* Get(MSG_ID eId);

    // The text of eId in the column that language number nLanguage selects.
    static const char* Get(MSG_ID eId, int nLanguage);

    // The table column of a language number; languages without a column of their own, and
    // numbers outside 0 to 19, read the English column 0.
    static int GetColumn(int nLanguage);
};
