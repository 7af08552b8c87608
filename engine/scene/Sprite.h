// Sprite: a textured quad from an image file, a texture or a sprite-sheet frame (trimmed frames keep
// their original size), tinted by its displayed colour and opacity, optionally flipped, with a blend
// function that follows the texture's premultiplied alpha unless set. A missing image or frame logs
// one line and gives an empty sprite that draws nothing. Main thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

#include <string>

namespace eng {

class Sprite : public Node {
public:
  static Sprite* create();  // empty
  static Sprite* create(const std::string& imageFile);
  static Sprite* createWithFrameName(const std::string& frameName);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithTexture(Texture* texture);

  void setSpriteFrame(SpriteFrame* frame);  // also sets the content size
  void setSpriteFrame(const std::string& frameName);
  SpriteFrame* spriteFrame() const { return m_frame.get(); }
  void setTexture(Texture* texture);  // the whole texture
  Texture* texture() const { return m_frame ? m_frame->texture() : nullptr; }

  void setFlippedX(bool flipped);
  void setFlippedY(bool flipped);
  bool isFlippedX() const { return m_flippedX; }
  bool isFlippedY() const { return m_flippedY; }

  void setBlendFunc(BlendFunc blendFunc);
  BlendFunc blendFunc() const {
    return m_blendSet || !texture() ? m_blendFunc : texture()->defaultBlendFunc();
  }

  const Quad& quad() const { return m_quad; }
  void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
  Sprite() = default;
  void updateDisplayedColor(const Color3B& parentColor) override;
  void updateDisplayedOpacity(uint8_t parentOpacity) override;

private:
  void updateGeometry();
  void updateColor();

  // In the order draw() reads them.
  RefPtr<SpriteFrame> m_frame;
  BlendFunc m_blendFunc;
  bool m_blendSet = false;
  bool m_flippedX = false;
  bool m_flippedY = false;
  Quad m_quad;
  QuadCommand m_command;
};

}  // namespace eng
