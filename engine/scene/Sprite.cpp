/*
 * Turns a sprite frame into a ready quad and hands it to the renderer. Images, textures and frame
 * names all end in setSpriteFrame(SpriteFrame*), which refreshes three cached results: the batch
 * key, the corner positions with their texture coordinates, and the vertex colours. Later changes
 * to flip, blend or colour refresh just the part they touch. draw() then has little left to do: it
 * copies the cached quad into the renderer's memory and moves its corners into world space.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/core/Display.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <cstring>
#include <utility>

namespace eng {

Sprite* Sprite::create() {
  auto* sprite = new Sprite();
  sprite->setAnchorPoint({0.5f, 0.5f});
  sprite->autorelease();
  return sprite;
}

Sprite* Sprite::create(const std::string& imageFile) {
  Sprite* sprite = create();
  sprite->setTexture(context().textures().addImage(imageFile));
  return sprite;
}

Sprite* Sprite::createWithFrameName(const std::string& frameName) {
  // An unknown name that yields a null frame gives an empty sprite here, whereas
  // setSpriteFrame(name) then keeps the frame it has.
  return createWithSpriteFrame(context().frames().frameByName(frameName));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  Sprite* sprite = create();
  sprite->setSpriteFrame(frame);
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  Sprite* sprite = create();
  sprite->setTexture(texture);
  return sprite;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  m_frame = frame;
  const float scale = context().display().contentScaleFactor();
  if (frame) {
    const Size original = frame->originalSizeInPixels();
    setContentSize({original.width / scale, original.height / scale});
  } else {
    setContentSize({});
  }
  updateKey();
  // Geometry goes before colour, because without a frame updateGeometry() resets the whole quad,
  // vertex colours included.
  updateGeometry();
  updateColor();
}

void Sprite::setSpriteFrame(const std::string& frameName) {
  if (SpriteFrame* frame = context().frames().frameByName(frameName)) setSpriteFrame(frame);
}

void Sprite::setTexture(Texture* texture) { setSpriteFrame(SpriteFrame::createWithTexture(texture)); }

void Sprite::setFlippedX(bool flipped) {
  m_flippedX = flipped;
  updateGeometry();
}

void Sprite::setFlippedY(bool flipped) {
  m_flippedY = flipped;
  updateGeometry();
}

void Sprite::setBlendFunc(BlendFunc blendFunc) {
  m_blendFunc = blendFunc;
  // From here on the blend function stays as set, even when a later texture has another default.
  m_blendSet = true;
  updateKey();
}

void Sprite::updateKey() {
  Texture* tex = texture();
  m_hasTexture = tex != nullptr;
  m_key = QuadKey(tex ? tex->handle() : 0, ShaderProgram::PositionTextureColor,
                  m_blendSet || !tex ? m_blendFunc : tex->defaultBlendFunc());
}

// Works in pixels and divides by the content scale at the end. Example at scale 2: a 60x40
// rectangle trimmed from 100x80 with offset (10, 5) gives x0 = (20 + 10) / 2 = 15 and y0 = (20 +
// 5) / 2 = 12.5, then x1 = 45 and y1 = 32.5. Colours already in the quad are left alone, so a flip
// needs no updateColor().
void Sprite::updateGeometry() {
  if (!m_frame) {
    m_quad = Quad{};
    return;
  }
  const float scale = context().display().contentScaleFactor();
  const Rect& rect = m_frame->rectInPixels();
  const Size original = m_frame->originalSizeInPixels();
  const Vec2 offset = m_frame->offsetInPixels();
  float x0 = ((original.width - rect.size.width) * 0.5f + offset.x) / scale;
  float y0 = ((original.height - rect.size.height) * 0.5f + offset.y) / scale;
  float x1 = x0 + rect.size.width / scale;
  float y1 = y0 + rect.size.height / scale;
  if (m_flippedX) std::swap(x0, x1);
  if (m_flippedY) std::swap(y0, y1);
  const float w = rect.size.width, h = rect.size.height;
  const auto corner = [&](QuadVertex& v, float x, float y, float fx, float fy) {
    v.x = x;
    v.y = y;
    const Vec2 uv = m_frame->texCoordAt(fx, fy);
    v.u = uv.x;
    v.v = uv.y;
  };
  // Frame coordinates count from the top, so the bottom corners take h and the top ones 0.
  corner(m_quad.bl, x0, y0, 0, h);
  corner(m_quad.br, x1, y0, w, h);
  corner(m_quad.tl, x0, y1, 0, 0);
  corner(m_quad.tr, x1, y1, w, 0);
}

void Sprite::updateColor() {
  const Color3B c = displayedColor();
  const uint8_t a = displayedOpacity();
  const bool premultiplied = texture() && texture()->hasPremultipliedAlpha();
  // Adding 127 rounds to the nearest value instead of down: v = 3 at a = 128 gives (384 + 127) /
  // 255 = 2, where plain division would give 1.
  const auto channel = [&](uint8_t v) { return premultiplied ? uint8_t((v * a + 127) / 255) : v; };
  for (QuadVertex* v : {&m_quad.bl, &m_quad.br, &m_quad.tl, &m_quad.tr}) {
    v->r = channel(c.r);
    v->g = channel(c.g);
    v->b = channel(c.b);
    v->a = a;
  }
}

void Sprite::updateDisplayedColor(const Color3B& parentColor) {
  // The base class goes first, since updateColor() reads the displayed colour back from it.
  Node::updateDisplayedColor(parentColor);
  updateColor();
}

void Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
  Node::updateDisplayedOpacity(parentOpacity);
  updateColor();
}

void Sprite::draw(Renderer& renderer, const Mat4& transform, uint32_t) {
  if (!m_hasTexture) return;
  // A null result means that the quad can't join the batch being written, so the sprite starts one
  // with its own m_command.
  if (QuadVertex* out = renderer.joinWrittenQuads(globalZOrder(), m_key, 1))
    writeWorldQuad(out, transform);
  else
    drawStartingBatch(renderer, transform);
}

// Out of draw(), whose common case then calls nothing and saves no registers.
__attribute__((noinline)) void Sprite::drawStartingBatch(Renderer& renderer, const Mat4& transform) {
  writeWorldQuad(renderer.writeQuads(m_command, globalZOrder(), m_key, 1), transform);
}

// Copying a Quad over four QuadVertex entries relies on its corners lying in the order bl, br, tl,
// tr, which the writes to out[0..3] follow too. Example: with a scale of 2 and a translation of
// (100, 50), the corner (15, 12.5) becomes (130, 75).
void Sprite::writeWorldQuad(QuadVertex* out, const Mat4& transform) const {
  // Colours and texture coordinates as they are; the corners put into world space. The quad is a
  // rectangle in node space, so the corners share their products (summed as transformQuad does).
  std::memcpy(static_cast<void*>(out), &m_quad, sizeof(Quad));  // in wide moves rather than field by field
  const float* m = transform.m;
  // After a flip x0 may be greater than x1, or y0 than y1; the sums below don't depend on which is
  // larger.
  const float x0 = m_quad.bl.x, x1 = m_quad.br.x, y0 = m_quad.bl.y, y1 = m_quad.tl.y;
  const float ax0 = m[0] * x0, ax1 = m[0] * x1, bx0 = m[1] * x0, bx1 = m[1] * x1;
  const float cy0 = m[4] * y0, cy1 = m[4] * y1, dy0 = m[5] * y0, dy1 = m[5] * y1;
  const float tx = m[12], ty = m[13];
  out[0].x = ax0 + cy0 + tx;
  out[0].y = bx0 + dy0 + ty;
  out[1].x = ax1 + cy0 + tx;
  out[1].y = bx1 + dy0 + ty;
  out[2].x = ax0 + cy1 + tx;
  out[2].y = bx0 + dy1 + ty;
  out[3].x = ax1 + cy1 + tx;
  out[3].y = bx1 + dy1 + ty;
}

}  // namespace eng
