// Colours: 8-bit RGB, 8-bit RGBA and float RGBA.
#pragma once

#include <cstdint>

namespace eng {

// Holds colours as 8-bit channels with or without alpha, or as floats. A default colour is opaque
// white. Conversions go towards more detail: a Color3B plus an alpha makes a Color4B, and a
// Color4B makes a Color4F. Comparison is exact, channel by channel.
struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  static const Color3B WHITE;
  static const Color3B BLACK;
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color4B() = default;
  constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color4B(Color3B c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
  constexpr bool operator==(const Color4B& o) const {
    return r == o.r && g == o.g && b == o.b && a == o.a;
  }
  static const Color4B WHITE;
  static const Color4B BLACK;
};

struct Color4F {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  constexpr Color4F() = default;
  constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Maps 0..255 to 0..1, so 51 becomes 0.2; explicit, so the change of scale shows in the calling
  // code.
  constexpr explicit Color4F(Color4B c)
      : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
  constexpr bool operator==(const Color4F& o) const {
    return r == o.r && g == o.g && b == o.b && a == o.a;
  }
};

}  // namespace eng
