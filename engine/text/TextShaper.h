// TextShaper: shapes UTF-8 text with HarfBuzz over the style's font and the FontFallback chain
// (each character takes the first font that has it), wraps it and aligns it in its box, with room
// for outline and shadow. Its buffers are kept from one call to the next, so laying out a text of a
// size seen before allocates nothing. It counts how often it shapes, so callers can prove that
// unchanged text costs nothing. Main thread only.
#pragma once

#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

#include <cstdint>
#include <string>

namespace eng {

class TextShaper {
public:
  // False (logged by the font library) when neither the font nor any fallback can be opened.
  static bool layout(const std::string& utf8, const TextStyle& style, TextLayout& out);

  static uint64_t shapeCount();
};

}  // namespace eng
