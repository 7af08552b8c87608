// Size: a width and height in frame pixels.
#pragma once

namespace eng {

struct Size {
  float width = 0.0f;
  float height = 0.0f;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}

  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
};

}  // namespace eng
