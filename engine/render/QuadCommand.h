// QuadCommand: textured or plain-coloured quads in node space, transformed to world space by the
// renderer. Consecutive quad commands with the same texture, program and blend function are drawn
// in one call. The quad memory stays owned by the node and must live until the frame is drawn.
#pragma once

#include "engine/render/RenderCommand.h"
#include "engine/render/RenderTypes.h"

namespace eng {

class QuadCommand : public RenderCommand {
public:
  QuadCommand() : RenderCommand(Type::Quads) {}

  // texture 0 with ShaderProgram::PositionColor draws untextured quads.
  void init(float globalZOrder, uint32_t texture, ShaderProgram program, BlendFunc blendFunc,
            const Quad* quads, int quadCount, const Mat4& transform) {
    setFrameState(globalZOrder, transform);
    m_texture = texture;
    m_program = program;
    m_blendFunc = blendFunc;
    m_quads = quads;
    m_quadCount = quadCount;
  }

  uint32_t texture() const { return m_texture; }
  ShaderProgram program() const { return m_program; }
  BlendFunc blendFunc() const { return m_blendFunc; }
  const Quad* quads() const { return m_quads; }
  int quadCount() const { return m_quadCount; }
  bool batchesWith(const QuadCommand& o) const {
    return m_texture == o.m_texture && m_program == o.m_program && m_blendFunc == o.m_blendFunc;
  }

private:
  uint32_t m_texture = 0;
  ShaderProgram m_program = ShaderProgram::PositionTextureColor;
  BlendFunc m_blendFunc;
  const Quad* m_quads = nullptr;
  int m_quadCount = 0;
};

}  // namespace eng
