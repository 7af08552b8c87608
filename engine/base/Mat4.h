// Mat4: a 4x4 column-major matrix (the layout GL expects) used for the visit's transforms.
#pragma once

#include "engine/base/AffineTransform.h"

namespace eng {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static const Mat4 IDENTITY;

  static Mat4 fromAffine(const AffineTransform& t);
  static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);
  Mat4 operator*(const Mat4& o) const;
  Vec2 transformPoint(const Vec2& p) const;  // z = 0, w = 1
  AffineTransform toAffine() const;          // drops z and perspective
  bool operator==(const Mat4& o) const;
};

}  // namespace eng
