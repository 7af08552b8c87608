/*
 * Draws the part of a sprite that a percentage reveals, as one textured quad for a bar or a
 * triangle fan for a sweep. Setters store their value and rebuild the vertices at once, working in
 * unit coordinates over the sprite's quad, which vertexAt() turns into positions, texture
 * coordinates and colours. draw() computes no geometry: it queues whichever command suits the
 * type, and the fan is submitted later, when the custom command calls back into drawRadial().
 */
#include "engine/scene/ProgressBar.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Clockwise angle from straight up, in [0, 2pi).
float bearing(float dx, float dy) {
  // Swapping the usual atan2 arguments measures from +y towards +x: (1, 0) gives pi/2, and (-1, 0)
  // gives -pi/2, which wraps to 3pi/2.
  float angle = std::atan2(dx, dy);
  if (angle < 0) angle += kTwoPi;
  return angle;
}

}  // namespace

ProgressBar::ProgressBar() {
  m_customCommand.setCallback(
      [this](Renderer& renderer, const Mat4& transform) { drawRadial(renderer, transform); });
}

ProgressBar* ProgressBar::create(Sprite* sprite) {
  auto* bar = new ProgressBar();
  bar->setAnchorPoint({0.5f, 0.5f});
  bar->setSprite(sprite);
  bar->autorelease();
  return bar;
}

void ProgressBar::setSprite(Sprite* sprite) {
  m_sprite = sprite;
  setContentSize(sprite ? sprite->contentSize() : Size());
  rebuild();
}

void ProgressBar::setType(Type type) {
  m_type = type;
  rebuild();
}

void ProgressBar::setMidpoint(const Vec2& midpoint) {
  m_midpoint = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
  rebuild();
}

void ProgressBar::setBarChangeRate(const Vec2& rate) {
  m_changeRate = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
  rebuild();
}

// An unchanged value, compared after clamping, skips the rebuild, so setting 120 on a full bar
// costs nothing.
void ProgressBar::setPercentage(float percentage) {
  percentage = std::clamp(percentage, 0.0f, 100.0f);
  if (percentage == m_percentage) return;
  m_percentage = percentage;
  rebuild();
}

void ProgressBar::setReverseDirection(bool reverse) {
  m_reverse = reverse;
  rebuild();
}

void ProgressBar::updateDisplayedColor(const Color3B& parentColor) {
  // The base goes first because rebuild() bakes the displayed colour into the vertices.
  Node::updateDisplayedColor(parentColor);
  rebuild();
}

void ProgressBar::updateDisplayedOpacity(uint8_t parentOpacity) {
  Node::updateDisplayedOpacity(parentOpacity);
  rebuild();
}

// Bilinear position and texture coordinate at (s, t) of the sprite's quad, coloured by this bar.
QuadVertex ProgressBar::vertexAt(float s, float t) const {
  const Quad& q = m_sprite->quad();
  const auto mix = [&](float bl, float br, float tl, float tr) {
    return (bl * (1 - s) + br * s) * (1 - t) + (tl * (1 - s) + tr * s) * t;
  };
  QuadVertex v;
  v.x = mix(q.bl.x, q.br.x, q.tl.x, q.tr.x);
  v.y = mix(q.bl.y, q.br.y, q.tl.y, q.tr.y);
  v.u = mix(q.bl.u, q.br.u, q.tl.u, q.tr.u);
  v.v = mix(q.bl.v, q.br.v, q.tl.v, q.tr.v);
  const Color3B c = displayedColor();
  const uint8_t a = displayedOpacity();
  const bool premultiplied = m_sprite->texture() && m_sprite->texture()->hasPremultipliedAlpha();
  // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
  const auto channel = [&](uint8_t x) { return premultiplied ? uint8_t((x * a + 127) / 255) : x; };
  v.r = channel(c.r);
  v.g = channel(c.g);
  v.b = channel(c.b);
  v.a = a;
  return v;
}

void ProgressBar::rebuild() {
  // Both results are cleared first, so a missing texture, zero percent or a change of type leaves
  // no old geometry to draw.
  m_barVisible = false;
  m_fanCount = 0;
  if (!m_sprite || !m_sprite->texture()) return;
  if (m_type == Type::Bar)
    buildBar();
  else
    buildRadial();
}

void ProgressBar::buildBar() {
  const float alpha = m_percentage / 100.0f;
  if (alpha <= 0) return;
  // Half the revealed extent per axis. Rate 0 keeps an axis at full extent, rate 1 scales it with
  // the percentage.
  const Vec2 half{((1 - m_changeRate.x) + alpha * m_changeRate.x) * 0.5f,
                  ((1 - m_changeRate.y) + alpha * m_changeRate.y) * 0.5f};
  Vec2 lo = m_midpoint - half, hi = m_midpoint + half;
  // Slides the range back inside 0..1 without changing its length, which is at most 1. With
  // midpoint (0,0), rate (1,0) and 25 percent, x goes from -0.125..0.125 to 0..0.25, and y from
  // -0.5..0.5 to 0..1.
  const auto fit = [](float& low, float& high) {
    if (low < 0) {
      high -= low;
      low = 0;
    }
    if (high > 1) {
      low -= high - 1;
      high = 1;
    }
  };
  fit(lo.x, hi.x);
  fit(lo.y, hi.y);
  // Mirrors the rectangle on both axes; x 0..0.25 becomes 0.75..1.
  if (m_reverse) {
    const Vec2 flippedLo{1 - hi.x, 1 - hi.y};
    hi = {1 - lo.x, 1 - lo.y};
    lo = flippedLo;
  }
  m_barQuad.bl = vertexAt(lo.x, lo.y);
  m_barQuad.br = vertexAt(hi.x, lo.y);
  m_barQuad.tl = vertexAt(lo.x, hi.y);
  m_barQuad.tr = vertexAt(hi.x, hi.y);
  m_barVisible = true;
}

void ProgressBar::buildRadial() {
  const float alpha = m_percentage / 100.0f;
  if (alpha <= 0) return;
  const float sweep = alpha * kTwoPi;
  const Vec2 mid = m_midpoint;
  // Fan: centre, twelve o'clock, every corner passed, end point on the border.
  Vec2 points[kMaxFan];
  int n = 0;
  points[n++] = mid;
  points[n++] = {mid.x, 1};
  // Clockwise from the top right, the order in which the sweep meets them around an inner
  // midpoint; the fan needs its border points in that order.
  const Vec2 corners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
  for (const Vec2& corner : corners) {
    const float angle = bearing(corner.x - mid.x, corner.y - mid.y);
    if (angle < sweep) points[n++] = corner;
  }
  const float dx = std::sin(sweep), dy = std::cos(sweep);
  // Distance along the sweep direction to the nearest border. The thresholds skip sides the ray
  // runs nearly parallel to, avoiding division by almost zero. At 25 percent from the centre, t is
  // 0.5 and the fan is centre, (0.5, 1), (1, 1), (1, 0.5).
  float t = 1e9f;
  if (dx > 1e-6f) t = std::min(t, (1 - mid.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -mid.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1 - mid.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -mid.y / dy);
  points[n++] = {mid.x + dx * t, mid.y + dy * t};
  for (int i = 0; i < n; ++i) {
    // Mirroring s alone turns the sweep anticlockwise and also mirrors the midpoint horizontally.
    const float s = m_reverse ? 1 - points[i].x : points[i].x;
    const QuadVertex v = vertexAt(s, points[i].y);
    m_fanPositions[i * 2] = v.x;
    m_fanPositions[i * 2 + 1] = v.y;
    m_fanTexCoords[i * 2] = v.u;
    m_fanTexCoords[i * 2 + 1] = v.v;
    m_fanColors[i * 4] = v.r;
    m_fanColors[i * 4 + 1] = v.g;
    m_fanColors[i * 4 + 2] = v.b;
    m_fanColors[i * 4 + 3] = v.a;
  }
  m_fanCount = n;
}

void ProgressBar::drawRadial(Renderer& renderer, const Mat4& transform) {
  Texture* texture = m_sprite->texture();
  MeshDraw mesh;
  mesh.primitive = Primitive::TriangleFan;
  mesh.vertexCount = m_fanCount;
  mesh.positions = m_fanPositions;
  mesh.texCoords = m_fanTexCoords;
  mesh.colors = m_fanColors;
  mesh.texture = texture->handle();
  mesh.blendFunc = m_sprite->blendFunc();
  mesh.transform = transform.m;
  renderer.drawMesh(mesh);
}

void ProgressBar::draw(Renderer& renderer, const Mat4& transform, uint32_t) {
  if (!m_sprite || !m_sprite->texture()) return;
  if (m_type == Type::Bar) {
    if (!m_barVisible) return;
    m_quadCommand.init(globalZOrder(), m_sprite->texture()->handle(),
                       ShaderProgram::PositionTextureColor, m_sprite->blendFunc(), &m_barQuad, 1,
                       transform);
    renderer.addCommand(&m_quadCommand);
  } else if (m_fanCount >= 3) {
    m_customCommand.init(globalZOrder(), transform);
    renderer.addCommand(&m_customCommand);
  }
}

}  // namespace eng
