// Interpolation shared by the tweening actions; exact at both ends.
#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

inline float tween(float from, float to, float progress) {
  if (progress >= 1.0f) return to;
  return from + (to - from) * progress;
}

inline uint8_t tweenByte(uint8_t from, uint8_t to, float progress) {
  const long v = std::lround(tween(from, to, progress));
  return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

}  // namespace eng
