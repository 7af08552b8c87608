// A RenderDevice that draws nothing and records every submission, for tests without a GPU.
#pragma once

#include "engine/render/RenderDevice.h"

#include <unordered_map>
#include <vector>

namespace eng {

// Tracks textures, the bound target and the scissor as calls arrive, and appends a Draw for each
// drawQuads or drawMesh while recording is on. A test runs some drawing, reads draws() and
// textures(), and can call clearRecord() between steps.
class NullRenderDevice : public RenderDevice {
public:
  // The draw calls fill this by position in a braced list, so a new or moved field must be matched
  // there.
  struct Draw {
    bool mesh = false;
    int vertexCount = 0;
    uint32_t texture = 0;
    ShaderProgram program = ShaderProgram::PositionColor;
    BlendFunc blendFunc;
    uint32_t target = 0;
    bool scissored = false;
    // x, y, width, height as last passed to setScissor; they limit the draw only when scissored is
    // true.
    int scissor[4] = {0, 0, 0, 0};
  };
  struct TextureInfo {
    int width = 0, height = 0;
    TextureParams params;
    bool mipmaps = false;
  };

  uint32_t createTexture(int width, int height, const uint8_t* rgba) override;
  void updateTexture(uint32_t texture, int width, int height, const uint8_t* rgba) override;
  // Counts even handles that have no entry in m_textures; a first update starts from 0.
  void updateTextureRegion(uint32_t texture, int, int, int, int, const uint8_t*) override { ++m_regionUpdates[texture]; }
  void setTextureParams(uint32_t texture, const TextureParams& params) override;
  void generateMipmaps(uint32_t texture, int width, int height) override;
  void deleteTexture(uint32_t texture) override;
  uint32_t createTarget(uint32_t texture, int width, int height) override;
  void deleteTarget(uint32_t target) override;
  void bindTarget(uint32_t target, int width, int height) override;
  void clear(float r, float g, float b, float a) override;
  bool readPixels(int width, int height, Image& out) override;
  void beginFrame(int width, int height) override;
  void present(int, int) override {}
  void setScissor(bool enabled, int x, int y, int width, int height) override;
  void setProjection(float width, float height) override;
  void drawQuads(const QuadVertex* vertices, int quadCount, uint32_t texture, ShaderProgram program,
                 BlendFunc blendFunc) override;
  void drawMesh(const MeshDraw& mesh) override;

  // Recorded draws since the last clearRecord(); recording can be switched off for benchmarks.
  const std::vector<Draw>& draws() const { return m_draws; }
  // Leaves textures, region counts, target and scissor as they are.
  void clearRecord() { m_draws.clear(); }
  // While off, state is still tracked, so draws made after switching back on carry the current
  // target and scissor.
  void setRecording(bool on) { m_recording = on; }
  // Live textures by handle.
  const std::unordered_map<uint32_t, TextureInfo>& textures() const { return m_textures; }
  // Region updates per texture handle.
  int regionUpdates(uint32_t texture) const {
    const auto it = m_regionUpdates.find(texture);
    return it == m_regionUpdates.end() ? 0 : it->second;
  }

private:
  std::vector<Draw> m_draws;
  std::unordered_map<uint32_t, TextureInfo> m_textures;
  std::unordered_map<uint32_t, int> m_regionUpdates;
  // Starts at 1 because 0 means no texture and, for targets, the frame.
  uint32_t m_nextHandle = 1;
  uint32_t m_boundTarget = 0;
  bool m_scissored = false;
  int m_scissor[4] = {0, 0, 0, 0};
  bool m_recording = true;
};

}  // namespace eng
