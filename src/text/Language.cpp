/*
 * Turns the host's language code into a language number by comparing it with a constant table,
 * entry by entry; a code that matches none counts as English. GetCurrentLanguage sends the
 * application's code through the same lookup and keeps no copy, so nothing here needs setting up
 * or refreshing.
 */
#include "text/Language.h"

#include <utility>

#include "engine/platform/Application.h"

namespace
{
// Checked in this order; the first exact match wins.
constexpr std::pair<std::string_view, ELANGUAGE> s_aLanguageCodes[] = {
    {"zh-Hant", ELANGUAGE_CHINESE_TRADITIONAL},
    {"zh-Hans", ELANGUAGE_CHINESE_SIMPLIFIED},
    {"en", ELANGUAGE_ENGLISH},
    {"fr", ELANGUAGE_FRENCH},
    {"it", ELANGUAGE_ITALIAN},
    {"de", ELANGUAGE_GERMAN},
    {"es", ELANGUAGE_SPANISH},
    {"ru", ELANGUAGE_RUSSIAN},
    {"nl", ELANGUAGE_DUTCH},
    {"ko", ELANGUAGE_KOREAN},
    {"ja", ELANGUAGE_JAPANESE},
    {"hu", ELANGUAGE_HUNGARIAN},
    {"pt", ELANGUAGE_PORTUGUESE},
    {"ar", ELANGUAGE_ARABIC},
    {"nb", ELANGUAGE_NORWEGIAN},
    {"pl", ELANGUAGE_POLISH},
    {"tr", ELANGUAGE_TURKISH},
    {"uk", ELANGUAGE_UKRAINIAN},
    {"in", ELANGUAGE_INDONESIAN}, // the legacy Indonesian code the host reports, not "id"
    {"th", ELANGUAGE_THAI},
};
} // namespace

ELANGUAGE LanguageFromCode(std::string_view strCode)
{
    for (const auto& [strKnown, eLanguage] : s_aLanguageCodes)
    {
        // The whole text must match: "pt" finds Portuguese, but "pt-BR" or "PT" runs through the
        // table and ends as English.
        if (strKnown == strCode)
            return eLanguage;
    }
    return ELANGUAGE_ENGLISH;
}

ELANGUAGE GetCurrentLanguage()
{
    return LanguageFromCode(eng::context().application().languageCode());
}
