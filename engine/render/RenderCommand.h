// RenderCommand: the base of what nodes queue on the Renderer during the visit. A command belongs to
// its node (a member, re-initialised every frame), so queuing allocates nothing; it must stay alive
// until the frame is drawn.
#pragma once

#include <cstdint>

namespace eng {

class RenderCommand {
public:
  enum class Type : uint8_t { Quads, Custom, Clip };

  Type type() const { return m_type; }
  float globalZOrder() const { return m_globalZOrder; }

protected:
  explicit RenderCommand(Type type) : m_type(type) {}
  void setFrameState(float globalZOrder) { m_globalZOrder = globalZOrder; }

private:
  Type m_type;
  float m_globalZOrder = 0;
};

}  // namespace eng
