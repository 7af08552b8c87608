#include "ui/PlayerNameText.h"

#include "engine/text/Utf8.h"

namespace {

bool IsSpace(char32_t c)
{
    return c == U' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
        c == 0x3000;
}

}  // namespace

bool CPlayerNameText::IsAllowed(char32_t c)
{
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return false;  // C0, DEL, C1
    if (c == 0x061C || c == 0x200E || c == 0x200F)
        return false;  // bidi marks
    if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069))
        return false;  // embeddings, isolates
    if ((c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF || c == 0x180E)
        return false;  // zero width
    if (c >= 0x2061 && c <= 0x2064)
        return false;  // invisible operators
    if (c == 0x2028 || c == 0x2029)
        return false;  // line and paragraph separators
    if (c == 0xFFFD || (c >= 0xFFF9 && c <= 0xFFFB))
        return false;  // broken bytes, annotations
    return true;
}

bool CPlayerNameText::IsBlank(const std::string& strName)
{
    for (char32_t c : eng::utf8ToUtf32(strName))
        if (!IsSpace(c))
            return false;
    return true;
}
