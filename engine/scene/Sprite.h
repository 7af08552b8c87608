// Sprite: a textured quad from an image file, a texture or a sprite-sheet frame (trimmed frames keep
// their original size), tinted by its displayed colour and opacity, optionally flipped, with a blend
// function that follows the texture's premultiplied alpha unless set (taken, like the vertex colours,
// when the frame or texture is set). A missing image or frame logs one line and gives an empty sprite
// that draws nothing. Main thread only.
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
  BlendFunc blendFunc() const { return m_key.blendFunc; }

  const Quad& quad() const { return m_quad; }
  void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
  Sprite() = default;
  void updateDisplayedColor(const Color3B& parentColor) override;
  void updateDisplayedOpacity(uint8_t parentOpacity) override;

private:
  void updateGeometry();
  void updateColor();
  void updateKey();
  void drawStartingBatch(Renderer& renderer, const Mat4& transform);
  void writeWorldQuad(QuadVertex* out, const Mat4& transform) const;  // the quad in world space to out[0..3]

  // In the order draw() reads them.
  bool m_hasTexture = false;
  QuadKey m_key;  // the texture's handle, the program and blendFunc(), resolved when one changes
  Quad m_quad;
  QuadCommand m_command;
  RefPtr<SpriteFrame> m_frame;
  BlendFunc m_blendFunc;  // as set
  bool m_blendSet = false;
  bool m_flippedX = false;
  bool m_flippedY = false;
};

}  // namespace eng
