#include "engine/base/Rect.h"

#include <algorithm>

namespace eng {

Rect Rect::unionWith(const Rect& r) const {
  const float x0 = std::min(minX(), r.minX());
  const float y0 = std::min(minY(), r.minY());
  const float x1 = std::max(maxX(), r.maxX());
  const float y1 = std::max(maxY(), r.maxY());
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace eng
