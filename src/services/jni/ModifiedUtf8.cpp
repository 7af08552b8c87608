#include "services/jni/ModifiedUtf8.h"

#include <cstdint>

#include "engine/text/Utf8.h"

namespace {
constexpr char32_t REPLACEMENT = 0xFFFD;

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Standard UTF-8 of one code point; surrogates come out as their 3-byte form.
void Append(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point of the sequence at utf8[at], moving at past it. A sequence that is broken, cut
// short or longer than its code point needs (overlong, like C1 81 for "A") is U+FFFD; one that is
// cut short or broken takes only its lead byte with it.
char32_t DecodeAt(std::string_view utf8, size_t& at)
{
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const size_t length = lead < 0x80 ? 1
        : (lead >> 5) == 0x6          ? 2
        : (lead >> 4) == 0xE          ? 3
        : (lead >> 3) == 0x1E         ? 4
                                      : 0;
    if (length == 0 || at + length > utf8.size()) {
        ++at;
        return REPLACEMENT;
    }
    constexpr unsigned char LEAD_BITS[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t c = lead & LEAD_BITS[length];
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(utf8[at + i]);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return REPLACEMENT;
        }
        c = (c << 6) | (next & 0x3F);
    }
    at += length;
    return c < SMALLEST[length] ? REPLACEMENT : c;
}
}  // namespace

std::string Utf8ToModifiedUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        char32_t c = DecodeAt(utf8, at);
        if (c == 0 || IsSurrogate(c) || c > 0x10FFFF) c = REPLACEMENT;
        if (c < 0x10000) {
            Append(out, c);
        } else {
            const char32_t v = c - 0x10000;
            Append(out, 0xD800 + (v >> 10));
            Append(out, 0xDC00 + (v & 0x3FF));
        }
    }
    return out;
}

std::string ModifiedUtf8ToUtf8(std::string_view modified)
{
    const std::u32string units = eng::utf8ToUtf32(std::string(modified));
    std::string out;
    out.reserve(modified.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (IsHighSurrogate(c) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            // D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = U+1F600. The ++i consumes the low half,
            // which would otherwise be replaced as a lone surrogate.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (c == 0 || IsSurrogate(c) || c > 0x10FFFF) {
            c = REPLACEMENT;
        }
        Append(out, c);
    }
    return out;
}
