// AffineTransform: a 2D affine map  x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
#pragma once

#include "engine/base/Rect.h"

namespace eng {

struct AffineTransform {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  static const AffineTransform IDENTITY;

  Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Rect apply(const Rect& r) const;  // bounding box of the mapped rectangle
  // This transform applied after `inner`: result(p) = this(inner(p)).
  AffineTransform concat(const AffineTransform& inner) const;
  AffineTransform inverse() const;
  bool operator==(const AffineTransform& o) const;
};

}  // namespace eng
