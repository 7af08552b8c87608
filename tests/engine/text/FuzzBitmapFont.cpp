// Fuzzes the BMFont text parser (pages are not loaded): it must never crash or convert a number it
// cannot hold, and what it accepts must be consistent: declared pages, glyphs only on those pages.
#include "engine/text/BitmapFont.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::BitmapFont font;
  if (!font.parseText(std::string(reinterpret_cast<const char*>(data), size))) return 0;
  if (font.pageFiles().empty() || font.lineHeight() <= 0) __builtin_trap();
  for (uint32_t cp = 0; cp < 128; ++cp)
    if (const eng::BitmapFont::Glyph* g = font.glyph(cp); g && size_t(g->page) >= font.pageFiles().size())
      __builtin_trap();
  return 0;
}
