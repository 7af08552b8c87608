// OpenGL ES 2.0 backend of the renderer (its shaders also compile on desktop GL 2.1). A frame is drawn
// straight into the window when the platform says the window shows it pixel for pixel; otherwise
// into an RGBA8 framebuffer object of the frame size, then shown scaled onto the window, so that
// screenshots are exact whatever pixel format or size the window got. Main thread only, context
// current.
#pragma once

#include "engine/render/RenderDevice.h"

#include <cstdint>
#include <vector>

namespace eng {

class GLRenderDevice : public RenderDevice {
public:
  GLRenderDevice();
  ~GLRenderDevice() override;
  GLRenderDevice(const GLRenderDevice&) = delete;
  GLRenderDevice& operator=(const GLRenderDevice&) = delete;

  // False when a shader failed to build (logged).
  bool isValid() const { return m_valid; }

  uint32_t createTexture(int width, int height, const uint8_t* rgba) override;
  void updateTexture(uint32_t texture, int width, int height, const uint8_t* rgba) override;
  void updateTextureRegion(uint32_t texture, int x, int y, int width, int height, const uint8_t* rgba) override;
  void setTextureParams(uint32_t texture, const TextureParams& params) override;
  // Builds the levels on the CPU from the base level (read back through a framebuffer): software
  // rasterisers compile a shader for glGenerateMipmap, which costs far more than the box filter.
  void generateMipmaps(uint32_t texture, int width, int height) override;
  void deleteTexture(uint32_t texture) override;
  uint32_t createTarget(uint32_t texture, int width, int height) override;
  void deleteTarget(uint32_t target) override;
  void bindTarget(uint32_t target, int width, int height) override;
  void clear(float r, float g, float b, float a) override;
  bool readPixels(int width, int height, Image& out) override;
  void setScissor(bool enabled, int x, int y, int width, int height) override;
  void setProjection(float width, float height) override;
  void drawQuads(const QuadVertex* vertices, int quadCount, uint32_t texture, ShaderProgram program,
                 BlendFunc blendFunc) override;
  void drawMesh(const MeshDraw& mesh) override;

  // Whether the window's own framebuffer keeps 8 bits per colour channel, as the frame's target does:
  // only then does a frame drawn into it look exactly like one drawn into the target.
  bool windowHoldsFramePixels() const { return m_windowHoldsFramePixels; }
  // Where the following frames are drawn: into the window (its drawable has the frame's size) or
  // into the frame's target, which a screenshot reads and present() shows letterboxed.
  void setFramesOnWindow(bool onWindow) { m_framesOnWindow = onWindow; }
  // Binds the window, or the frame's target (a framebuffer object made or resized to width x height).
  void beginFrame(int width, int height) override;
  // Copies the frame's target onto the window; nothing for a frame drawn on the window itself.
  void present(int drawableWidth, int drawableHeight) override;
  // Finishes queued GL work (for timing the CPU side separately from the rasteriser).
  void finish();

private:
  struct Program {
    uint32_t id = 0;
    int mvp = -1;
    int sampler = -1;
  };

  bool buildProgram(ShaderProgram kind, const char* fragmentSource);
  void useProgram(ShaderProgram kind, const float* mvp);
  void bindTexture(uint32_t texture);
  void applyBlend(BlendFunc blendFunc);
  void ensureIndices(int quadCount);

  Program m_programs[2];
  float m_projection[16] = {};
  std::vector<uint16_t> m_indices;
  uint32_t m_frameFbo = 0;
  uint32_t m_frameTarget = 0;  // what target 0 binds this frame: the window (0) or m_frameFbo
  uint32_t m_frameTexture = 0;
  int m_frameWidth = 0;
  int m_frameHeight = 0;
  uint32_t m_boundTexture = 0xFFFFFFFF;
  int m_boundProgram = -1;
  BlendFunc m_blend{0xFFFF, 0xFFFF};
  bool m_valid = false;
  bool m_windowHoldsFramePixels = false;
  bool m_framesOnWindow = false;
};

}  // namespace eng
