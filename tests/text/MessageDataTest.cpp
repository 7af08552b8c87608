/*
 * Checks the message table from two sides: its structure (each cell filled and valid UTF-8,
 * language numbers mapped to columns, ids outside the table) and its wording (fixed rows, the
 * English column, hashtags, credits). Lookups go from a host code to a language number, then to a
 * column, then to the text. Tests that walk columns take their languages from s_aeColumnLanguages,
 * so the expected arrays here must keep that same column order.
 */
#include "ColumnLanguages.h"
#include "text/MessageData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Goes through LanguageFromCode, so tests using it cover the code mapping and the table lookup
// together. Returning std::string makes EXPECT_EQ compare contents rather than pointers.
std::string Text(MSG_ID eId, const char* szCode)
{
    return CMessageData::Get(eId, LanguageFromCode(szCode));
}

// Strict UTF-8: no stray continuation bytes, overlong forms, surrogates or code points past U+10FFFF.
bool IsValidUtf8(const std::string& str)
{
    size_t i = 0;
    while (i < str.size())
    {
        // Held as unsigned because plain char may be signed, and a byte such as 0xC3 would then be
        // negative and pass the c < 0x80 test.
        const unsigned char c = str[i];
        int nExtra = 0;
        unsigned int uCode = 0;
        unsigned int uMin = 0;
        if (c < 0x80)
        {
            ++i;
            continue;
        }
        // The lead byte gives the number of continuation bytes and the top bits of the code point.
        // uMin is the smallest code point that needs this length, which is what exposes overlong
        // forms later. A stray 0x80 matches none of the patterns and is rejected.
        if ((c & 0xE0) == 0xC0)
            nExtra = 1, uCode = c & 0x1F, uMin = 0x80;
        else if ((c & 0xF0) == 0xE0)
            nExtra = 2, uCode = c & 0x0F, uMin = 0x800;
        else if ((c & 0xF8) == 0xF0)
            nExtra = 3, uCode = c & 0x07, uMin = 0x10000;
        else
            return false;
        // i + nExtra is the index of the last byte of the sequence. For "S\xC3" the lead is at 1
        // with one byte to follow, so index 2 reaches size 2 and the text is rejected before any
        // read past its end.
        if (i + nExtra >= str.size())
            return false;
        for (int k = 1; k <= nExtra; ++k)
        {
            const unsigned char cNext = str[i + k];
            if ((cNext & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: for "í", bytes C3 AD, 0x03 shifted by six and
            // joined with 0x2D gives 0xED.
            uCode = (uCode << 6) | (cNext & 0x3F);
        }
        // This range check needs the fully assembled value: C0 AF yields 0x2F, below its minimum
        // of 0x80, and ED A0 80 yields 0xD800, the first surrogate.
        if (uCode < uMin || uCode > 0x10FFFF || (uCode >= 0xD800 && uCode <= 0xDFFF))
            return false;
        i += nExtra + 1;
    }
    return true;
}

// Tests the helper itself, since a checker that accepted everything would make the table check
// below pass for nothing.
TEST(MessageDataTest, Utf8CheckRejectsBrokenText)
{
    EXPECT_TRUE(IsValidUtf8("Sí 开 เปิด 🙂"));
    EXPECT_FALSE(IsValidUtf8("S\xC3"));         // cut sequence
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));      // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // surrogate
    EXPECT_FALSE(IsValidUtf8("\x80"));          // stray continuation byte
}

TEST(MessageDataTest, EveryCellIsNonEmptyValidUtf8)
{
    for (int nId = 0; nId < MSG_ID_COUNT; ++nId)
    {
        for (ELANGUAGE eLanguage : s_aeColumnLanguages)
        {
            const char* szText = CMessageData::Get(static_cast<MSG_ID>(nId), eLanguage);
            // ASSERT rather than EXPECT, because strlen and the std::string conversion below must
            // not receive a null pointer.
            ASSERT_NE(szText, nullptr) << "id " << nId << " language " << eLanguage;
            EXPECT_GT(std::strlen(szText), 0u) << "id " << nId << " language " << eLanguage;
            EXPECT_TRUE(IsValidUtf8(szText)) << "id " << nId << " language " << eLanguage;
        }
    }
}

TEST(MessageDataTest, LanguagesMapToTheirColumns)
{
    // Indexed by language number, with the column as the value. Columns 1 to 9 each appear once;
    // the zeros are English and the ten languages that have no column. Entries 1 and 2 are crossed
    // because Simplified Chinese comes before Traditional in the columns but after it in the
    // numbering.
    const int anExpected[] = {0, 2, 1, 0, 0, 0, 8, 0, 7, 6, 3, 0, 9, 0, 0, 0, 0, 0, 4, 5};
    for (int nLanguage = 0; nLanguage < 20; ++nLanguage)
        EXPECT_EQ(CMessageData::GetColumn(nLanguage), anExpected[nLanguage]) << nLanguage;
    // Numbers just below, just above and far beyond the range 0 to 19 must also give the English
    // column.
    EXPECT_EQ(CMessageData::GetColumn(-1), 0);
    EXPECT_EQ(CMessageData::GetColumn(20), 0);
    EXPECT_EQ(CMessageData::GetColumn(1000), 0);
}

TEST(MessageDataTest, IndonesianIsSelectedOnlyByTheLegacyCode)
{
    EXPECT_EQ(Text(MSG_ID_ON, "in"), "Hidup");
    EXPECT_EQ(Text(MSG_ID_MORE_GAMES, "in"), "Game2 Lain");
    EXPECT_EQ(Text(MSG_ID_ON, "id"), "On");
    EXPECT_EQ(Text(MSG_ID_MORE_GAMES, "id"), "More Games");
}

TEST(MessageDataTest, ChineseNeedsItsScript)
{
    EXPECT_EQ(Text(MSG_ID_ON, "zh"), "On");
    EXPECT_EQ(Text(MSG_ID_ON, "zh-Hans"), "开");
    EXPECT_EQ(Text(MSG_ID_ON, "zh-Hant"), "開");
    EXPECT_EQ(Text(MSG_ID_NEW, "zh-Hans"), "*脑力强*");
    EXPECT_EQ(Text(MSG_ID_NEW, "zh-Hant"), "*腦力強*");
}

TEST(MessageDataTest, LanguagesWithoutColumnReadEnglish)
{
    // "sv" falls back earlier than the rest: LanguageFromCode already turns it into English, while
    // the other ten keep their own language number and fall back at the column lookup.
    for (const char* szCode : {"fr", "de", "it", "nl", "hu", "ar", "nb", "pl", "tr", "uk", "sv"})
    {
        for (int nId = 0; nId < MSG_ID_COUNT; ++nId)
        {
            const MSG_ID eId = static_cast<MSG_ID>(nId);
            EXPECT_EQ(Text(eId, szCode), Text(eId, "en")) << szCode << " id " << nId;
        }
    }
    // A literal check, because the loop only compares two lookups and would also pass if both were
    // wrong in the same way.
    EXPECT_EQ(Text(MSG_ID_RETRY, "fr"), "Retry");
}

TEST(MessageDataTest, SpanishOnAndOff)
{
    EXPECT_EQ(Text(MSG_ID_ON, "es"), "Sí");
    EXPECT_EQ(Text(MSG_ID_OFF, "es"), "No");
}

TEST(MessageDataTest, FixedRowsInAllColumns)
{
    struct SRow
    {
        MSG_ID eId;
        // Texts stand in column order, so adding or moving a column means editing each row here
        // along with s_aeColumnLanguages.
        const char* aszTexts[CMessageData::LANGUAGE_COLUMN_COUNT];
    };
    const SRow asRows[] = {
        {MSG_ID_ON, {"On", "开", "開", "On", "Hidup", "เปิด", "ON", "Вкл", "Sí", "Ligado"}},
        {MSG_ID_OFF, {"Off", "关", "關", "OFF", "Mati", "ปิด", "OFF", "Откл", "No", "Desligado"}},
        {MSG_ID_RETRY,
         {"Retry", "再来!", "再來!", "もう1回", "Coba lagi", "เริ่มใหม่", "다시!", "Повторить",
          "Reintentar", "Tentar de novo"}},
        {MSG_ID_NEW,
         {"*NEW*", "*脑力强*", "*腦力強*", "*すごい*", "*Baru*", "*สถิติใหม่*", "*새로운*", "*НОВЫЙ*",
          "*NUEVO*", "*NOVO*"}},
        {MSG_ID_NAME_PLACEHOLDER,
         {"<name>", "<昵称>", "<昵稱>", "<名前>", "<nama>", "<ชื่อ>", "<이름>", "<name>", "<name>",
          "<nome>"}},
        {MSG_ID_MORE_GAMES,
         {"More Games", "更多游戏", "更多遊戲", "その他のゲーム", "Game2 Lain", "เกมส์อื่นๆ!",
          "자세히게임", "Другие игры", "Más juegos", "Mais jogos"}},
    };
    for (const SRow& sRow : asRows)
    {
        for (int nColumn = 0; nColumn < CMessageData::LANGUAGE_COLUMN_COUNT; ++nColumn)
        {
            EXPECT_STREQ(CMessageData::Get(sRow.eId, s_aeColumnLanguages[nColumn]),
                         sRow.aszTexts[nColumn])
                << "id " << sRow.eId << " column " << nColumn;
        }
    }
}

TEST(MessageDataTest, EnglishColumn)
{
    const std::vector<std::pair<MSG_ID, const char*>> vecRows = {
        {MSG_ID_SHARE, "Share"},
        {MSG_ID_EXIT, "Exit"},
        {MSG_ID_BACK, "Back"},
        {MSG_ID_RETRY, "Retry"},
        {MSG_ID_RATE, "Rate"},
        {MSG_ID_ON, "On"},
        {MSG_ID_OFF, "Off"},
        {MSG_ID_MORE_GAMES, "More Games"},
        {MSG_ID_PRIVACY_POLICY, "Privacy Policy"},
        {MSG_ID_TIME, "Time"},
        {MSG_ID_BEST, "Best"},
        {MSG_ID_SCORE, "Score"},
        {MSG_ID_BEST_SCORE, "Best Score"},
        {MSG_ID_RESULTS, "Results"},
        {MSG_ID_STAGE, "Stage"},
        {MSG_ID_NEW, "*NEW*"},
        {MSG_ID_SETTINGS, "Settings"},
        {MSG_ID_SOUND, "Sound"},
        {MSG_ID_CREDITS, "Credits"},
        {MSG_ID_LEADERBOARD, "Leaderboard"},
        {MSG_ID_PLAYER, "Player:"},
        {MSG_ID_NAME_PLACEHOLDER, "<name>"},
        {MSG_ID_GET, "Get"},
        {MSG_ID_OPEN, "Open"},
        {MSG_ID_SHARE_TEXT_01, "Brain~ny~~ #Wobbleparade"},
        {MSG_ID_SHARE_TEXT_02, "Absorbed. #Wobbleparade"},
        {MSG_ID_SHARE_TEXT_03, "Love it #Wobbleparade"},
        {MSG_ID_SHARE_TEXT_04, "I need my walnuts #Wobbleparade"},
        {MSG_ID_SHARE_TEXT_05, "Are these cute guys heavy or what? :) #Wobbleparade"},
        {MSG_ID_SHARE_TEXT_06, "My logical thinking can be better, right? #Wobbleparade"},
        {MSG_ID_SHARE_TEXT_07, "Who's playing this too? :) #Wobbleparade"},
        {MSG_ID_SHARE_TEXT_08, "Loving the cute characters in #Wobbleparade"},
        {MSG_ID_SHARE_TEXT_09, "Which is it? Which is it?! #Wobbleparade"},
        {MSG_ID_SHARE_TEXT_10, "What's your #Wobbleparade score?"},
    };
    for (const auto& [eId, szText] : vecRows)
        EXPECT_STREQ(CMessageData::Get(eId, ELANGUAGE_ENGLISH), szText) << "id " << eId;
}

TEST(MessageDataTest, ShareTextsCarryTheHashtagOfTheirScript)
{
    // The Chinese hashtags are closed by a second #, the Japanese one is not, and the remaining
    // columns, Korean included, use the Latin spelling.
    const char* aszHashtags[CMessageData::LANGUAGE_COLUMN_COUNT] = {
        "#Wobbleparade",     "#摇摆大游行#",    "#搖擺大遊行#",    "#ウォブルパレード", "#Wobbleparade",
        "#Wobbleparade",     "#Wobbleparade",   "#Wobbleparade",   "#Wobbleparade",     "#Wobbleparade",
    };
    // Walking the ids as integers relies on the ten share texts being numbered consecutively.
    for (int nId = MSG_ID_SHARE_TEXT_01; nId <= MSG_ID_SHARE_TEXT_10; ++nId)
    {
        for (int nColumn = 0; nColumn < CMessageData::LANGUAGE_COLUMN_COUNT; ++nColumn)
        {
            const std::string strText =
                CMessageData::Get(static_cast<MSG_ID>(nId), s_aeColumnLanguages[nColumn]);
            EXPECT_NE(strText.find(aszHashtags[nColumn]), std::string::npos)
                << "id " << nId << " column " << nColumn << ": " << strText;
        }
    }
}

TEST(MessageDataTest, CreditNamesAreSortedByFamilyNameAndSameInEveryColumn)
{
    std::vector<std::string> vecNames;
    for (int nId = MSG_ID_CREDIT_01; nId <= MSG_ID_CREDIT_11; ++nId)
    {
        const MSG_ID eId = static_cast<MSG_ID>(nId);
        const std::string strName = CMessageData::Get(eId, ELANGUAGE_ENGLISH);
        for (ELANGUAGE eLanguage : s_aeColumnLanguages)
            EXPECT_EQ(CMessageData::Get(eId, eLanguage), strName) << "id " << nId;
        // The space also matters to familyName below: without one, rfind returns npos, npos + 1
        // wraps to 0, and the whole name would be taken as the family name.
        EXPECT_NE(strName.find(' '), std::string::npos) << "a full name: " << strName;
        vecNames.push_back(strName);
    }
    const auto familyName = [](const std::string& strName) { return strName.substr(strName.rfind(' ') + 1); };
    // Only the last word is compared, byte by byte, so people sharing a family name may stand in
    // either order.
    EXPECT_TRUE(std::is_sorted(vecNames.begin(), vecNames.end(),
                               [&](const std::string& a, const std::string& b) {
                                   return familyName(a) < familyName(b);
                               }));
    // Finds a full name repeated in neighbouring rows, which the sort check would let through.
    EXPECT_EQ(std::adjacent_find(vecNames.begin(), vecNames.end()), vecNames.end());
}

// MSG_ID_COUNT is the first id past the table and -1 lies just before it. The result must be an
// empty string, not null, which EXPECT_STREQ tells apart.
TEST(MessageDataTest, IdOutsideTheTableGivesEmptyText)
{
    EXPECT_STREQ(CMessageData::Get(MSG_ID_COUNT, ELANGUAGE_ENGLISH), "");
    EXPECT_STREQ(CMessageData::Get(static_cast<MSG_ID>(-1), ELANGUAGE_ENGLISH), "");
}
} // namespace
