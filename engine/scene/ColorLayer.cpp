#include "engine/scene/ColorLayer.h"

#include "engine/core/Display.h"
#include "engine/render/Renderer.h"

namespace eng {

ColorLayer* ColorLayer::create(const Color4B& color) {
  const Size frame = context().display().frameSize();
  return create(color, frame.width, frame.height);
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
  auto* layer = new ColorLayer();
  layer->setContentSize({width, height});
  layer->setColor({color.r, color.g, color.b});
  layer->setOpacity(color.a);
  layer->updateColor();
  layer->autorelease();
  return layer;
}

// Corners are in the layer's own space: a size of 200x100 puts bl at (0, 0) and tr at (200, 100).
void ColorLayer::setContentSize(const Size& size) {
  Layer::setContentSize(size);
  m_quad.bl.x = m_quad.tl.x = 0;
  m_quad.br.x = m_quad.tr.x = size.width;
  m_quad.bl.y = m_quad.br.y = 0;
  m_quad.tl.y = m_quad.tr.y = size.height;
}

void ColorLayer::updateColor() {
  const Color3B c = displayedColor();
  const uint8_t a = displayedOpacity();
  for (QuadVertex* v : {&m_quad.bl, &m_quad.br, &m_quad.tl, &m_quad.tr}) {
    v->r = c.r;
    v->g = c.g;
    v->b = c.b;
    v->a = a;
  }
}

void ColorLayer::updateDisplayedColor(const Color3B& parentColor) {
  Layer::updateDisplayedColor(parentColor);
  updateColor();
}

void ColorLayer::updateDisplayedOpacity(uint8_t parentOpacity) {
  Layer::updateDisplayedOpacity(parentOpacity);
  updateColor();
}

void ColorLayer::draw(Renderer& renderer, const Mat4& transform, uint32_t) {
  // Weighed by an alpha of 0, the layer leaves every pixel below as it was: a full-screen fade or
  // dim layer at rest costs no pass over the frame.
  const bool weighedByAlpha = m_blendFunc.src == blend::kSrcAlpha &&
                              (m_blendFunc.dst == blend::kOneMinusSrcAlpha || m_blendFunc.dst == blend::kOne);
  if (weighedByAlpha && displayedOpacity() == 0) return;
  m_command.init(globalZOrder(), 0, ShaderProgram::PositionColor, m_blendFunc, &m_quad, 1, transform);
  renderer.addCommand(&m_command);
}

}  // namespace eng
