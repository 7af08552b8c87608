/*
 * Computes the union of two rectangles and fits content into a box while keeping its proportions.
 */
#include "engine/base/Rect.h"

#include <algorithm>
#include <cmath>

namespace eng {

// A zero-size rectangle still counts: its origin stretches the result.
Rect Rect::unionWith(const Rect& r) const {
  const float x0 = std::min(minX(), r.minX());
  const float y0 = std::min(minY(), r.minY());
  const float x1 = std::max(maxX(), r.maxX());
  const float y1 = std::max(maxY(), r.maxY());
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect letterboxRect(Size content, Size boxSize) {
  if (content.width <= 0 || content.height <= 0 || boxSize.width <= 0 || boxSize.height <= 0) return Rect();
  // Content 400x300 in a 1000x600 box: the smaller ratio, 2 rather than 2.5, gives 800x600 at x
  // 100, y 0.
  const float scale = std::min(boxSize.width / content.width, boxSize.height / content.height);
  const float width = std::min(boxSize.width, std::round(content.width * scale));
  const float height = std::min(boxSize.height, std::round(content.height * scale));
  return Rect(std::floor((boxSize.width - width) / 2), std::floor((boxSize.height - height) / 2), width, height);
}

}  // namespace eng
