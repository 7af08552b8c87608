#pragma once
// Language numbers of the game and the query that turns the host's language code into one.
// The number selects the message-table column, the promo images and the more-games names.
// Main thread only (the query asks the application object every time).

#include <string_view>

enum ELANGUAGE : int
{
    ELANGUAGE_ENGLISH = 0,
    ELANGUAGE_CHINESE_TRADITIONAL = 1,
    ELANGUAGE_CHINESE_SIMPLIFIED = 2,
    ELANGUAGE_FRENCH = 3,
    ELANGUAGE_ITALIAN = 4,
    ELANGUAGE_GERMAN = 5,
    ELANGUAGE_SPANISH = 6,
    ELANGUAGE_DUTCH = 7,
    ELANGUAGE_RUSSIAN = 8,
    ELANGUAGE_KOREAN = 9,
    ELANGUAGE_JAPANESE = 10,
    ELANGUAGE_HUNGARIAN = 11,
    ELANGUAGE_PORTUGUESE = 12,
    ELANGUAGE_ARABIC = 13,
    ELANGUAGE_NORWEGIAN = 14,
    ELANGUAGE_POLISH = 15,
    ELANGUAGE_TURKISH = 16,
    ELANGUAGE_UKRAINIAN = 17,
    ELANGUAGE_INDONESIAN = 18,
    ELANGUAGE_THAI = 19,
};

// Exact, case-sensitive match of a host language code ("zh-Hant", "pt", "in", ...);
// an unknown code gives ELANGUAGE_ENGLISH.
ELANGUAGE LanguageFromCode(std::string_view strCode);

// The device language, asked from the application's host language code on every call.
ELANGUAGE GetCurrentLanguage();
