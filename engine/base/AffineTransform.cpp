/*
 * Maps, combines and inverts 2D affine transforms, treating them as 3x3 matrices whose last row is
 * 0, 0, 1.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>

namespace eng {

const AffineTransform AffineTransform::IDENTITY{};

Rect AffineTransform::apply(const Rect& r) const {
  // All four corners are mapped because rotation or a negative scale can make a different corner
  // the minimum or maximum.
  const Vec2 p0 = apply(Vec2(r.minX(), r.minY()));
  const Vec2 p1 = apply(Vec2(r.maxX(), r.minY()));
  const Vec2 p2 = apply(Vec2(r.minX(), r.maxY()));
  const Vec2 p3 = apply(Vec2(r.maxX(), r.maxY()));
  const float x0 = std::min({p0.x, p1.x, p2.x, p3.x});
  const float x1 = std::max({p0.x, p1.x, p2.x, p3.x});
  const float y0 = std::min({p0.y, p1.y, p2.y, p3.y});
  const float y1 = std::max({p0.y, p1.y, p2.y, p3.y});
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const {
  return {a * t.a + c * t.b,      b * t.a + d * t.b,      a * t.c + c * t.d,
          b * t.c + d * t.d,      a * t.tx + c * t.ty + tx, b * t.tx + d * t.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
  const float det = a * d - b * c;
  // A singular transform, such as zero scale, yields the identity.
  if (det == 0.0f) return IDENTITY;
  const float k = 1.0f / det;
  // Scale 2 with tx 10 gives det 4 and k 0.25, hence scale 0.5 and tx -5: 1 maps to 12 and back to
  // 1.
  return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
}

bool AffineTransform::operator==(const AffineTransform& o) const {
  return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
}

}  // namespace eng
