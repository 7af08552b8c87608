// ColorLayer: a layer filled with one colour; the colour's alpha becomes the layer's opacity, so
// fades and cascading opacity apply to it. Drawn as an untextured quad. Main thread only.
#pragma once

#include "engine/render/QuadCommand.h"
#include "engine/scene/Layer.h"

namespace eng {

class ColorLayer : public Layer {
public:
  static ColorLayer* create(const Color4B& color);  // frame-sized
  static ColorLayer* create(const Color4B& color, float width, float height);

  void setContentSize(const Size& size) override;
  void setBlendFunc(BlendFunc blendFunc) { m_blendFunc = blendFunc; }
  BlendFunc blendFunc() const { return m_blendFunc; }
  void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
  ColorLayer() = default;
  void updateDisplayedColor(const Color3B& parentColor) override;
  void updateDisplayedOpacity(uint8_t parentOpacity) override;

private:
  void updateColor();

  Quad m_quad;
  QuadCommand m_command;
  BlendFunc m_blendFunc = BlendFunc::straight();
};

}  // namespace eng
