// ProgressBar: shows part of a sprite according to a percentage (0..100). Bar type reveals a
// rectangle that grows from the midpoint along the change rate's axes (midpoint (0,0) and rate (1,0):
// a horizontal bar filling from the left); Radial type sweeps clockwise from twelve o'clock around
// the midpoint. Colour and opacity are the bar's own displayed values. Main thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/QuadCommand.h"
#include "engine/scene/Sprite.h"

namespace eng {

class ProgressBar : public Node {
public:
  enum class Type { Radial, Bar };

  // Autoreleased; a null sprite gives a bar that draws nothing.
  static ProgressBar* create(Sprite* sprite);

  void setSprite(Sprite* sprite);
  Sprite* sprite() const { return m_sprite.get(); }
  void setType(Type type);
  Type type() const { return m_type; }
  void setMidpoint(const Vec2& midpoint);
  Vec2 midpoint() const { return m_midpoint; }
  void setBarChangeRate(const Vec2& rate);
  Vec2 barChangeRate() const { return m_changeRate; }
  void setPercentage(float percentage);  // clamped to 0..100
  float percentage() const { return m_percentage; }
  void setReverseDirection(bool reverse);
  bool isReverseDirection() const { return m_reverse; }

  void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
  ProgressBar();
  void updateDisplayedColor(const Color3B& parentColor) override;
  void updateDisplayedOpacity(uint8_t parentOpacity) override;

private:
  static constexpr int kMaxFan = 8;

  void rebuild();
  void buildBar();
  void buildRadial();
  QuadVertex vertexAt(float s, float t) const;
  void drawRadial(Renderer& renderer, const Mat4& transform);

  RefPtr<Sprite> m_sprite;
  Type m_type = Type::Radial;
  Vec2 m_midpoint{0.5f, 0.5f};
  Vec2 m_changeRate{1.0f, 1.0f};
  float m_percentage = 0;
  bool m_reverse = false;

  Quad m_barQuad;
  bool m_barVisible = false;
  QuadCommand m_quadCommand;

  int m_fanCount = 0;
  float m_fanPositions[kMaxFan * 2] = {};
  float m_fanTexCoords[kMaxFan * 2] = {};
  uint8_t m_fanColors[kMaxFan * 4] = {};
  CustomCommand m_customCommand;
};

}  // namespace eng
