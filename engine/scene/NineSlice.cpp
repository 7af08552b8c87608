/*
 * Cuts a sprite frame into a three by three grid and maps it onto the content size. Changes of
 * frame, insets, size, displayed colour or opacity all lead to rebuild(), which fills m_quads in
 * node space with the tint stored in the vertices. draw() only submits those quads with the
 * current transform, so moving the node needs no rebuild.
 */
#include "engine/scene/NineSlice.h"

#include "engine/core/Display.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

namespace eng {

NineSlice* NineSlice::createWithFrameName(const std::string& frameName, const Rect& capInsets) {
  return createWithSpriteFrame(context().frames().frameByName(frameName), capInsets);
}

NineSlice* NineSlice::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  auto* slice = new NineSlice();
  slice->setAnchorPoint({0.5f, 0.5f});
  // The insets must be set before the frame, because setSpriteFrame already rebuilds the quads
  // with them.
  slice->m_capInsets = capInsets;
  slice->setSpriteFrame(frame);
  slice->autorelease();
  return slice;
}

NineSlice* NineSlice::create(const std::string& imageFile, const Rect& capInsets) {
  return createWithSpriteFrame(
      SpriteFrame::createWithTexture(context().textures().addImage(imageFile)), capInsets);
}

Size NineSlice::originalSize() const {
  if (!m_frame) return {};
  const float scale = context().display().contentScaleFactor();
  // For example, a frame 60 pixels wide at a scale factor of 2 is 30 points wide.
  return m_frame->rectInPixels().size * (1.0f / scale);
}

void NineSlice::setSpriteFrame(SpriteFrame* frame) {
  m_frame = frame;
  // This discards any earlier preferred size. It also rebuilds when the new frame has the same
  // size, since the override below does so unconditionally.
  setContentSize(originalSize());
}

void NineSlice::setCapInsets(const Rect& capInsets) {
  m_capInsets = capInsets;
  rebuild();
}

void NineSlice::setContentSize(const Size& size) {
  Node::setContentSize(size);
  rebuild();
}

void NineSlice::rebuild() {
  m_quadCount = 0;
  if (!m_frame) return;
  const float scale = context().display().contentScaleFactor();
  const Size original = originalSize();
  Rect centre = m_capInsets;
  // The middle third is used only if all four values are zero or less; a zero-sized centre with a
  // positive origin is kept as given.
  if (centre.size.width <= 0 && centre.size.height <= 0 && centre.origin.x <= 0 &&
      centre.origin.y <= 0)
    centre = Rect(original.width / 3, original.height / 3, original.width / 3, original.height / 3);
  // Source edges in points: columns left to right, rows top to bottom (frame space).
  const float srcX[4] = {0, centre.minX(), centre.maxX(), original.width};
  const float srcY[4] = {0, centre.minY(), centre.maxY(), original.height};
  const Size target = contentSize();
  // Fixed caps at both ends, with the middle taking the rest: caps 10 and 30 in size 100 give
  // edges 0, 10, 70, 100. In size 20 both caps shrink by half, giving 0, 5, 5, 20 and an empty
  // middle.
  const auto split = [](float size, float lead, float trail, float* edges) {
    const float caps = lead + trail;
    const float shrink = caps > size && caps > 0 ? size / caps : 1.0f;
    edges[0] = 0;
    edges[1] = lead * shrink;
    edges[2] = size - trail * shrink;
    edges[3] = size;
  };
  float dstX[4], dstY[4];  // dstY bottom to top
  split(target.width, srcX[1], original.width - srcX[2], dstX);
  // Frame rows run downwards but node y runs upwards, so the bottom cap is the leading one here.
  split(target.height, original.height - srcY[2], srcY[1], dstY);

  const Color3B c = displayedColor();
  const uint8_t a = displayedOpacity();
  const bool premultiplied = m_frame->texture()->hasPremultipliedAlpha();
  // Premultiplied textures need the tint scaled by opacity too, rounded to nearest: 200 at opacity
  // 128 becomes 100.
  const auto channel = [&](uint8_t v) { return premultiplied ? uint8_t((v * a + 127) / 255) : v; };
  const QuadVertex colour{0, 0, channel(c.r), channel(c.g), channel(c.b), a, 0, 0};
  for (int row = 0; row < 3; ++row) {      // bottom to top
    for (int col = 0; col < 3; ++col) {
      const float x0 = dstX[col], x1 = dstX[col + 1];
      const float y0 = dstY[row], y1 = dstY[row + 1];
      // Empty parts take no slot, so the quads stay packed at the front of the array.
      if (x1 <= x0 || y1 <= y0) continue;
      float sx0 = srcX[col] * scale, sx1 = srcX[col + 1] * scale;
      // Row 0 is the bottom of the target and so reads the last source row, between srcY[2] and
      // srcY[3].
      float sTop = srcY[2 - row] * scale, sBottom = srcY[3 - row] * scale;
      // A stretched middle part samples half a texel inside, so filtering never reaches its neighbours.
      if (col == 1 && x1 - x0 != srcX[2] - srcX[1] && sx1 - sx0 > 1) {
        // Texels 10 to 20 become 10.5 to 19.5; a part one texel wide or less is left alone, as the
        // inset would leave it no width.
        sx0 += 0.5f;
        sx1 -= 0.5f;
      }
      if (row == 1 && y1 - y0 != srcY[2] - srcY[1] && sBottom - sTop > 1) {
        sTop += 0.5f;
        sBottom -= 0.5f;
      }
      Quad& q = m_quads[m_quadCount++];
      const auto corner = [&](QuadVertex& v, float x, float y, float fx, float fy) {
        v = colour;
        v.x = x;
        v.y = y;
        const Vec2 uv = m_frame->texCoordAt(fx, fy);
        v.u = uv.x;
        v.v = uv.y;
      };
      corner(q.bl, x0, y0, sx0, sBottom);
      corner(q.br, x1, y0, sx1, sBottom);
      corner(q.tl, x0, y1, sx0, sTop);
      corner(q.tr, x1, y1, sx1, sTop);
    }
  }
}

void NineSlice::updateDisplayedColor(const Color3B& parentColor) {
  Node::updateDisplayedColor(parentColor);
  // Must follow the base call, which updates the displayed colour that rebuild() reads.
  rebuild();
}

void NineSlice::updateDisplayedOpacity(uint8_t parentOpacity) {
  Node::updateDisplayedOpacity(parentOpacity);
  rebuild();
}

void NineSlice::draw(Renderer& renderer, const Mat4& transform, uint32_t) {
  if (!m_frame || m_quadCount == 0) return;
  Texture* texture = m_frame->texture();
  m_command.init(globalZOrder(), texture->handle(), ShaderProgram::PositionTextureColor,
                 texture->defaultBlendFunc(), m_quads, m_quadCount, transform);
  renderer.addCommand(&m_command);
}

}  // namespace eng
