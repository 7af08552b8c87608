// The drawing backend behind the Renderer: textures, offscreen targets and draw submission. The GL
// backend (render/gl/) is the only code that touches GL; the null backend records what would be drawn.
// Textures are created on the context's device (context().renderDevice()). Main thread only, with the
// device's GL context current.
#pragma once

#include "engine/base/Context.h"
#include "engine/render/RenderTypes.h"

#include <cstdint>

namespace eng {

class Image;

// A mesh drawn in one call by a custom command: positions (2 floats per vertex) in node space,
// optional texture coordinates (2 floats) and colours (4 bytes, normalised), under `transform`
// (a column-major 4x4 node-to-world matrix).
struct MeshDraw {
  Primitive primitive = Primitive::TriangleStrip;
  int vertexCount = 0;
  const float* positions = nullptr;
  const float* texCoords = nullptr;
  const uint8_t* colors = nullptr;
  uint32_t texture = 0;
  ShaderProgram program = ShaderProgram::PositionTextureColor;
  BlendFunc blendFunc = BlendFunc::straight();
  const float* transform = nullptr;
};

class RenderDevice {
public:
  virtual ~RenderDevice() = default;

  // Textures are RGBA8, rows from the top. Handles are never 0.
  virtual uint32_t createTexture(int width, int height, const uint8_t* rgba) = 0;
  virtual void updateTexture(uint32_t texture, int width, int height, const uint8_t* rgba) = 0;
  // Replaces the width x height pixels at (x, y) (from the top-left), `rgba` tightly packed.
  virtual void updateTextureRegion(uint32_t texture, int x, int y, int width, int height, const uint8_t* rgba) = 0;
  virtual void setTextureParams(uint32_t texture, const TextureParams& params) = 0;
  virtual void generateMipmaps(uint32_t texture, int width, int height) = 0;
  virtual void deleteTexture(uint32_t texture) = 0;

  // Offscreen targets render into a texture; target 0 is the frame.
  virtual uint32_t createTarget(uint32_t texture, int width, int height) = 0;
  virtual void deleteTarget(uint32_t target) = 0;
  virtual void bindTarget(uint32_t target, int width, int height) = 0;
  virtual void clear(float r, float g, float b, float a) = 0;
  // Reads the bound target into `out` (RGBA8, rows from the top, as stored: premultiplied).
  virtual bool readPixels(int width, int height, Image& out) = 0;

  // Binds the frame's own target (width x height) for drawing a frame.
  virtual void beginFrame(int width, int height) = 0;
  // Shows the finished frame on the window's drawable of the given size, letterboxed to keep its
  // proportions.
  virtual void present(int drawableWidth, int drawableHeight) = 0;

  // Limits drawing to a rectangle of the bound target (pixels, origin bottom-left), or lifts it.
  virtual void setScissor(bool enabled, int x, int y, int width, int height) = 0;

  // Orthographic projection of frame pixels (origin bottom-left) onto the bound target.
  virtual void setProjection(float width, float height) = 0;
  // Quads already in world coordinates, 4 vertices each.
  virtual void drawQuads(const QuadVertex* vertices, int quadCount, uint32_t texture,
                         ShaderProgram program, BlendFunc blendFunc) = 0;
  virtual void drawMesh(const MeshDraw& mesh) = 0;
};

}  // namespace eng
