/*
 * Builds, multiplies and applies 4x4 matrices stored by column, so element (row, col) sits at
 * m[col * 4 + row] and translation at m[12] to m[14].
 */
#include "engine/base/Mat4.h"

#include <algorithm>

namespace eng {

const Mat4 Mat4::IDENTITY{};

Mat4 Mat4::fromAffine(const AffineTransform& t) {
  Mat4 r;
  r.m[0] = t.a;
  r.m[1] = t.b;
  r.m[4] = t.c;
  r.m[5] = t.d;
  r.m[12] = t.tx;
  r.m[13] = t.ty;
  return r;
}

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float nearZ,
                        float farZ) {
  Mat4 r;
  // With left 0 and right 800, m[0] is 1/400 and m[12] is -1, so x 0 maps to -1 and 800 to 1; the
  // two bounds of a pair must differ.
  r.m[0] = 2.0f / (right - left);
  r.m[5] = 2.0f / (top - bottom);
  r.m[10] = -2.0f / (farZ - nearZ);
  r.m[12] = -(right + left) / (right - left);
  r.m[13] = -(top + bottom) / (top - bottom);
  r.m[14] = -(farZ + nearZ) / (farZ - nearZ);
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
      r.m[col * 4 + row] = sum;
    }
  }
  return r;
}

Vec2 Mat4::transformPoint(const Vec2& p) const {
  const float w = m[3] * p.x + m[7] * p.y + m[15];
  const float x = m[0] * p.x + m[4] * p.y + m[12];
  const float y = m[1] * p.x + m[5] * p.y + m[13];
  // Divides by w for perspective; w 0 skips the division and returns x and y as they are.
  return (w != 0.0f && w != 1.0f) ? Vec2(x / w, y / w) : Vec2(x, y);
}

AffineTransform Mat4::toAffine() const { return {m[0], m[1], m[4], m[5], m[12], m[13]}; }

bool Mat4::operator==(const Mat4& o) const { return std::equal(m, m + 16, o.m); }

}  // namespace eng
