// UTF-8 helpers for text code: decoding to code points (malformed bytes become U+FFFD), encoding
// them again, counting characters and dropping the last one.
#pragma once

#include <string>

namespace eng {

std::u32string utf8ToUtf32(const std::string& utf8);
// Code points that are no characters (surrogates, past U+10FFFF) become U+FFFD.
std::string utf32ToUtf8(const std::u32string& text);
// The same into `out`, which keeps its capacity (no allocation once it is large enough).
void utf8ToUtf32(const std::string& utf8, std::u32string& out);
size_t utf8Length(const std::string& utf8);
// Removes the last character (not just its last byte).
void utf8PopBack(std::string& utf8);

}  // namespace eng
