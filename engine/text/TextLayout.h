// TextLayout: the shaped and positioned glyphs of one TrueType text, in the pixels of the picture it
// is drawn into (origin top-left, y down). Made by TextRasterizer::layout.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

class FontFace;

struct TextLayout {
  struct Glyph {
    FontFace* face = nullptr;
    uint32_t index = 0;  // glyph index in the face
    float x = 0;         // pen position
    float y = 0;         // baseline
  };

  std::vector<Glyph> glyphs;
  int width = 0;   // picture size, outline and shadow included
  int height = 0;
  int lines = 0;
};

}  // namespace eng
