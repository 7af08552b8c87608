// NineSlice: a sprite frame stretched to a preferred size by nine parts: the corners keep their size,
// the edges stretch along one axis and the centre along both. Cap insets name the centre part in the
// frame's points, measured from its top-left corner (an empty rectangle means the middle third).
// When the preferred size is smaller than the caps, the caps shrink. Tinted by displayed colour and
// opacity. A missing frame logs one line and draws nothing. Main thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

#include <string>

namespace eng {

class NineSlice : public Node {
public:
  static NineSlice* createWithFrameName(const std::string& frameName, const Rect& capInsets);
  static NineSlice* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
  static NineSlice* create(const std::string& imageFile, const Rect& capInsets);

  void setSpriteFrame(SpriteFrame* frame);
  SpriteFrame* spriteFrame() const { return m_frame.get(); }
  void setCapInsets(const Rect& capInsets);
  const Rect& capInsets() const { return m_capInsets; }
  // The size it is stretched to (the content size).
  void setPreferredSize(const Size& size) { setContentSize(size); }
  Size preferredSize() const { return contentSize(); }
  void setContentSize(const Size& size) override;
  // The frame's own size in points.
  Size originalSize() const;

  void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
  NineSlice() = default;
  void updateDisplayedColor(const Color3B& parentColor) override;
  void updateDisplayedOpacity(uint8_t parentOpacity) override;

private:
  void rebuild();

  RefPtr<SpriteFrame> m_frame;
  Rect m_capInsets;
  Quad m_quads[9];
  int m_quadCount = 0;
  QuadCommand m_command;
};

}  // namespace eng
