// TextStyle: everything that decides how a TrueType text looks: font, size, colours, outline, shadow,
// alignment and the box it is laid out in. Sizes are frame pixels.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

#include <string>

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextStyle {
  std::string fontFile;        // name (through the search paths) or path
  float fontSize = 12;
  Color4B textColor{255, 255, 255, 255};
  float outlineWidth = 0;      // pixels, fractions allowed; 0: no outline
  Color4B outlineColor{0, 0, 0, 255};
  bool shadow = false;
  Color4B shadowColor{0, 0, 0, 128};
  Vec2 shadowOffset{2, -2};    // y up
  int shadowBlur = 0;          // box-blur radius in pixels
  TextHAlignment hAlign = TextHAlignment::Left;
  TextVAlignment vAlign = TextVAlignment::Top;
  float width = 0;             // box width, 0: as wide as the text (wraps when set)
  float height = 0;            // box height, 0: as high as the text
  float maxLineWidth = 0;      // wraps at this width when no box width is set

  bool operator==(const TextStyle&) const = default;
};

}  // namespace eng
