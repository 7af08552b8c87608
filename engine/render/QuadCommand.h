// QuadCommand: textured or plain-coloured quads, either in node space (init: the renderer transforms
// them, and the quad memory stays owned by the node and must live until the frame is drawn) or
// already written in world space into the renderer's own vertex buffer (initWritten, see
// Renderer::writeQuads, which also lets a run of them share one command). Consecutive quad
// commands with the same texture, program and blend function are drawn in one call.
#pragma once

#include "engine/base/Mat4.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/RenderTypes.h"

#include <initializer_list>

namespace eng {

class QuadCommand : public RenderCommand {
public:
  QuadCommand() : RenderCommand(Type::Quads) {}

  // texture 0 with ShaderProgram::PositionColor draws untextured quads.
  void init(float globalZOrder, uint32_t texture, ShaderProgram program, BlendFunc blendFunc,
            const Quad* quads, int quadCount, const Mat4& transform) {
    setFrameState(globalZOrder);
    setQuads(texture, program, blendFunc, quads, quadCount, false);
    m_transform = transform;
  }
  // For quads written by Renderer::writeQuads, starting at vertex `firstVertex` of its buffer.
  void initWritten(float globalZOrder, uint32_t texture, ShaderProgram program, BlendFunc blendFunc,
                   uint32_t firstVertex, int quadCount) {
    setFrameState(globalZOrder);
    setQuads(texture, program, blendFunc, nullptr, quadCount, true);
    m_firstVertex = firstVertex;
  }

  uint32_t texture() const { return m_texture; }
  ShaderProgram program() const { return m_program; }
  BlendFunc blendFunc() const { return m_blendFunc; }
  const Quad* quads() const { return m_quads; }
  int quadCount() const { return m_quadCount; }
  const Mat4& transform() const { return m_transform; }  // of quads in node space
  bool isWritten() const { return m_written; }
  uint32_t firstVertex() const { return m_firstVertex; }  // of written quads
  bool batchesWith(const QuadCommand& o) const { return batchesWith(o.m_texture, o.m_program, o.m_blendFunc); }
  bool batchesWith(uint32_t texture, ShaderProgram program, BlendFunc blendFunc) const {
    return m_texture == texture && m_program == program && m_blendFunc == blendFunc;
  }
  // Written quads only: more of them, written right after the last.
  void addWrittenQuads(int quadCount) { m_quadCount += quadCount; }

private:
  void setQuads(uint32_t texture, ShaderProgram program, BlendFunc blendFunc, const Quad* quads,
                int quadCount, bool written) {
    m_texture = texture;
    m_program = program;
    m_blendFunc = blendFunc;
    m_quads = quads;
    m_quadCount = quadCount;
    m_written = written;
  }

  uint32_t m_texture = 0;
  ShaderProgram m_program = ShaderProgram::PositionTextureColor;
  BlendFunc m_blendFunc;
  const Quad* m_quads = nullptr;
  int m_quadCount = 0;
  uint32_t m_firstVertex = 0;
  bool m_written = false;
  Mat4 m_transform;  // last: written quads do not read it
};

// The corners of `q` put into world space by the x-y part of `transform` (what the renderer does to
// the quads of a command in node space), written field by field to `out[0..3]`.
inline void transformQuad(const Quad& q, const Mat4& transform, QuadVertex* out) {
  // Copied first: `out` may not overlap them, which the compiler cannot know.
  const float a = transform.m[0], b = transform.m[1], c = transform.m[4], d = transform.m[5];
  const float tx = transform.m[12], ty = transform.m[13];
  for (const QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
    out->x = a * v->x + c * v->y + tx;
    out->y = b * v->x + d * v->y + ty;
    out->r = v->r;
    out->g = v->g;
    out->b = v->b;
    out->a = v->a;
    out->u = v->u;
    out->v = v->v;
    ++out;
  }
}

}  // namespace eng
