#pragma once

#include <string>

// The characters a player name may hold, shared by the name field and the rows that show names
// from the score table: no control characters, no bidirectional controls (which would turn the
// row around them), no zero-width or invisible formatting characters, no line or paragraph
// separators, no replacement characters from broken bytes. A name of nothing but spaces counts as
// no name.
class CPlayerNameText {
public:
    static bool IsAllowed(char32_t c);
    // Empty, or only spaces (any of Unicode's space characters).
    static bool IsBlank(const std::string& strName);
};
