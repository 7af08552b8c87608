// Rect: an axis-aligned rectangle (origin at the bottom-left corner, size may be zero).
#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace eng {

struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

  constexpr float minX() const { return origin.x; }
  constexpr float midX() const { return origin.x + size.width * 0.5f; }
  constexpr float maxX() const { return origin.x + size.width; }
  constexpr float minY() const { return origin.y; }
  constexpr float midY() const { return origin.y + size.height * 0.5f; }
  constexpr float maxY() const { return origin.y + size.height; }

  // Edges included.
  constexpr bool containsPoint(const Vec2& p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  // Touching edges count as intersecting.
  constexpr bool intersectsRect(const Rect& r) const {
    return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
  }
  // The smallest rectangle holding both.
  Rect unionWith(const Rect& r) const;
  constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

// The largest rectangle of content's proportions centred in a box of boxSize (origin 0, 0), in whole
// units: the bars left over go half to each side. Empty when either size is.
Rect letterboxRect(Size content, Size boxSize);

}  // namespace eng
