// TextRasterizer: shapes UTF-8 text with HarfBuzz over the style's font and the FontFallback chain
// (each character takes the first font that has it), wraps and aligns it in its box, and renders it
// with FreeType into a premultiplied RGBA picture with outline and shadow. It counts how often it
// shapes and rasterises, so callers can prove that unchanged text costs nothing. Main thread only.
#pragma once

#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

#include <cstdint>
#include <string>

namespace eng {

class Image;

class TextRasterizer {
public:
  // False (logged by the font library) when neither the font nor any fallback can be opened.
  static bool layout(const std::string& utf8, const TextStyle& style, TextLayout& out);
  static void rasterize(const TextLayout& layout, const TextStyle& style, Image& out);

  static uint64_t shapeCount();
  static uint64_t rasterCount();
};

}  // namespace eng
