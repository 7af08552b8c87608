// UTF-8 helpers for text code: decoding to code points (malformed bytes become U+FFFD), counting
// characters and dropping the last one.
#pragma once

#include <string>

namespace eng {

std::u32string utf8ToUtf32(const std::string& utf8);
size_t utf8Length(const std::string& utf8);
// Removes the last character (not just its last byte).
void utf8PopBack(std::string& utf8);

}  // namespace eng
