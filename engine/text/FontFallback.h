// FontFallback: the fonts tried, in order, for characters the label's own font lacks (CJK, Thai...).
// Defaults to the shipped fallback fonts ("font_fallback_cjk.ttf", "font_fallback_thai.ttf");
// the game may set its own list before building labels. Also the font system-font labels use when
// the named font is no file. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FontFallback {
public:
  static const std::vector<std::string>& fonts();
  static void setFonts(std::vector<std::string> fonts);
  // Changes with every setFonts (font chains made from the old list are out of date).
  static uint32_t version();

  static const std::string& systemFont();
  static void setSystemFont(std::string font);
};

}  // namespace eng
