/*
 * Converts between UTF-8 and UTF-32, replacing malformed input with U+FFFD instead of failing.
 * Length counting goes through the decoder, so it counts each replacement as a character; removing
 * the last character works on the bytes directly.
 */
#include "engine/text/Utf8.h"

#include <cstdint>

namespace eng {

std::u32string utf8ToUtf32(const std::string& utf8) {
  std::u32string out;
  utf8ToUtf32(utf8, out);
  return out;
}

void utf8ToUtf32(const std::string& utf8, std::u32string& out) {
  out.clear();
  for (size_t i = 0; i < utf8.size();) {
    const uint8_t c = uint8_t(utf8[i]);
    // Length 0 marks a byte that cannot start a sequence.
    size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > utf8.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    uint32_t cp = length == 1 ? c : length == 2 ? (c & 0x1Fu) : length == 3 ? (c & 0x0Fu) : (c & 0x07u);
    bool valid = true;
    for (size_t k = 1; k < length; ++k) {
      const uint8_t next = uint8_t(utf8[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      cp = cp << 6 | (next & 0x3Fu);
    }
    out.push_back(valid ? char32_t(cp) : char32_t(0xFFFD));
    // After a bad continuation byte only the lead is skipped: C3 41 yields U+FFFD and then A.
    i += valid ? length : 1;
  }
}

std::string utf32ToUtf8(const std::u32string& text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | cp >> 6);
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | cp >> 12);
      out += char(0x80 | (cp >> 6 & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | cp >> 18);
      out += char(0x80 | (cp >> 12 & 0x3F));
      out += char(0x80 | (cp >> 6 & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

size_t utf8Length(const std::string& utf8) { return utf8ToUtf32(utf8).size(); }

void utf8PopBack(std::string& utf8) {
  if (utf8.empty()) return;
  // Steps back over continuation bytes to the lead byte; stopping at 0 covers strings made only of
  // continuation bytes.
  size_t end = utf8.size() - 1;
  while (end > 0 && (uint8_t(utf8[end]) & 0xC0) == 0x80) --end;
  utf8.erase(end);
}

}  // namespace eng
