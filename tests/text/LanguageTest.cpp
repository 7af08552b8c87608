/*
 * Pins the mapping from host language codes to language numbers. One parameterized body serves two
 * tables: codes with an expected number of their own, and near misses that must fall back to
 * English. A separate plain test covers a code with an embedded null, which a C string parameter
 * could not carry.
 */
#include "text/Language.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct SCodeCase
{
    const char* szCode;
    ELANGUAGE eLanguage;
};

class LanguageFromCodeTest : public testing::TestWithParam<SCodeCase>
{
};

TEST_P(LanguageFromCodeTest, MapsHostCodeToLanguageNumber)
{
    EXPECT_EQ(LanguageFromCode(GetParam().szCode), GetParam().eLanguage) << GetParam().szCode;
}

// Indonesian is listed under "in" and Norwegian under "nb"; the table below expects "id" to read
// as English.
INSTANTIATE_TEST_SUITE_P(
    KnownCodes, LanguageFromCodeTest,
    testing::Values(SCodeCase{"zh-Hant", ELANGUAGE_CHINESE_TRADITIONAL},
                    SCodeCase{"zh-Hans", ELANGUAGE_CHINESE_SIMPLIFIED}, SCodeCase{"en", ELANGUAGE_ENGLISH},
                    SCodeCase{"fr", ELANGUAGE_FRENCH}, SCodeCase{"it", ELANGUAGE_ITALIAN},
                    SCodeCase{"de", ELANGUAGE_GERMAN}, SCodeCase{"es", ELANGUAGE_SPANISH},
                    SCodeCase{"ru", ELANGUAGE_RUSSIAN}, SCodeCase{"nl", ELANGUAGE_DUTCH},
                    SCodeCase{"ko", ELANGUAGE_KOREAN}, SCodeCase{"ja", ELANGUAGE_JAPANESE},
                    SCodeCase{"hu", ELANGUAGE_HUNGARIAN}, SCodeCase{"pt", ELANGUAGE_PORTUGUESE},
                    SCodeCase{"ar", ELANGUAGE_ARABIC}, SCodeCase{"nb", ELANGUAGE_NORWEGIAN},
                    SCodeCase{"pl", ELANGUAGE_POLISH}, SCodeCase{"tr", ELANGUAGE_TURKISH},
                    SCodeCase{"uk", ELANGUAGE_UKRAINIAN}, SCodeCase{"in", ELANGUAGE_INDONESIAN},
                    SCodeCase{"th", ELANGUAGE_THAI}));

// Matching is exact and case-sensitive: anything else reads as English.
INSTANTIATE_TEST_SUITE_P(
    UnknownCodes, LanguageFromCodeTest,
    testing::Values(SCodeCase{"id", ELANGUAGE_ENGLISH}, SCodeCase{"zh", ELANGUAGE_ENGLISH},
                    SCodeCase{"ZH-HANT", ELANGUAGE_ENGLISH}, SCodeCase{"zh-hant", ELANGUAGE_ENGLISH},
                    SCodeCase{"PT", ELANGUAGE_ENGLISH}, SCodeCase{"pt-BR", ELANGUAGE_ENGLISH},
                    SCodeCase{"ja ", ELANGUAGE_ENGLISH}, SCodeCase{"", ELANGUAGE_ENGLISH},
                    SCodeCase{"sv", ELANGUAGE_ENGLISH}));

// The explicit length 4 keeps the null and the "x" in the string. A comparison that stopped at the
// null would see "th" and return Thai instead of English.
TEST(LanguageFromCodeTest, ComparesTheWholeCode)
{
    EXPECT_EQ(LanguageFromCode(std::string("th\0x", 4)), ELANGUAGE_ENGLISH);
}
} // namespace
