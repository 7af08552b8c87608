// TextLayout: the shaped and positioned glyphs of one TrueType text, in the pixels of its box
// (outline and shadow included; origin top-left, y down). Made by TextShaper::layout.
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
