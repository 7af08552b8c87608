// QuadCommand: textured or plain-coloured quads, either in node space (init: the renderer transforms
// them, and the quad memory stays owned by the node and must live until the frame is drawn) or
// already written in world space into the renderer's own vertex buffer (initWritten, see
// Renderer::writeQuads, which also lets a run of them share one command). Consecutive quad
// commands with the same texture, program and blend function are drawn in one call.
#pragma once

#include "engine/base/Mat4.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace eng {

// What quads must share to go out in one draw call: texture, program and blend function, laid out
// without padding so that batching compares it as two words.
struct QuadKey {
  uint32_t texture = 0;
  uint32_t program = uint32_t(ShaderProgram::PositionTextureColor);  // a ShaderProgram, widened
  BlendFunc blendFunc;

  QuadKey() = default;
  QuadKey(uint32_t texture, ShaderProgram program, BlendFunc blendFunc)
      : texture(texture), program(uint32_t(program)), blendFunc(blendFunc) {}
  ShaderProgram shaderProgram() const { return ShaderProgram(program); }
  bool operator==(const QuadKey& o) const {
    uint64_t a[2], b[2];
    std::memcpy(a, this, sizeof a);
    std::memcpy(b, &o, sizeof b);
    return ((a[0] ^ b[0]) | (a[1] ^ b[1])) == 0;
  }
};
static_assert(sizeof(QuadKey) == 2 * sizeof(uint64_t), "QuadKey is compared as two words");

class QuadCommand : public RenderCommand {
public:
  QuadCommand() : RenderCommand(Type::Quads) {}

  // texture 0 with ShaderProgram::PositionColor draws untextured quads.
  void init(float globalZOrder, uint32_t texture, ShaderProgram program, BlendFunc blendFunc,
            const Quad* quads, int quadCount, const Mat4& transform) {
    setFrameState(globalZOrder);
    setQuads({texture, program, blendFunc}, quads, quadCount, false);
    m_transform = transform;
  }
  // For quads written by Renderer::writeQuads, starting at vertex `firstVertex` of its buffer.
  void initWritten(float globalZOrder, const QuadKey& key, uint32_t firstVertex, int quadCount) {
    setFrameState(globalZOrder);
    setQuads(key, nullptr, quadCount, true);
    m_firstVertex = firstVertex;
  }

  uint32_t texture() const { return m_key.texture; }
  ShaderProgram program() const { return m_key.shaderProgram(); }
  BlendFunc blendFunc() const { return m_key.blendFunc; }
  const QuadKey& key() const { return m_key; }
  const Quad* quads() const { return m_quads; }
  int quadCount() const { return m_quadCount; }
  const Mat4& transform() const { return m_transform; }  // of quads in node space
  bool isWritten() const { return m_written; }
  uint32_t firstVertex() const { return m_firstVertex; }  // of written quads
  bool batchesWith(const QuadCommand& o) const { return m_key == o.m_key; }
  // Written quads only: more of them, written right after the last.
  void addWrittenQuads(int quadCount) { m_quadCount += quadCount; }

private:
  void setQuads(const QuadKey& key, const Quad* quads, int quadCount, bool written) {
    m_key = key;
    m_quads = quads;
    m_quadCount = quadCount;
    m_written = written;
  }

  QuadKey m_key;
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
