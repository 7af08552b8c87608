/*
 * Keeps just enough state to describe what a real device would have been told, and discards
 * pixels. bindTarget and setScissor set state that the draw calls copy into each record, so a
 * record shows the target and clip in force at that moment. Changes to a texture handle that is
 * not live are ignored.
 */
#include "engine/render/NullRenderDevice.h"

#include "engine/render/Image.h"

namespace eng {

uint32_t NullRenderDevice::createTexture(int width, int height, const uint8_t*) {
  // Textures and targets draw from one counter, so their handles do not coincide and a deleted one
  // is not handed out again.
  const uint32_t handle = m_nextHandle++;
  m_textures[handle] = TextureInfo{width, height, {}, false};
  return handle;
}

void NullRenderDevice::updateTexture(uint32_t texture, int width, int height, const uint8_t*) {
  auto it = m_textures.find(texture);
  if (it == m_textures.end()) return;
  it->second.width = width;
  it->second.height = height;
}

void NullRenderDevice::setTextureParams(uint32_t texture, const TextureParams& params) {
  auto it = m_textures.find(texture);
  if (it != m_textures.end()) it->second.params = params;
}

void NullRenderDevice::generateMipmaps(uint32_t texture, int, int) {
  auto it = m_textures.find(texture);
  if (it != m_textures.end()) it->second.mipmaps = true;
}

void NullRenderDevice::deleteTexture(uint32_t texture) { m_textures.erase(texture); }

uint32_t NullRenderDevice::createTarget(uint32_t, int, int) { return m_nextHandle++; }

void NullRenderDevice::deleteTarget(uint32_t) {}

void NullRenderDevice::bindTarget(uint32_t target, int, int) { m_boundTarget = target; }

void NullRenderDevice::clear(float, float, float, float) {}

bool NullRenderDevice::readPixels(int width, int height, Image& out) {
  out.width = width;
  out.height = height;
  // Matches the device contract that read-backs are premultiplied; the pixels are all transparent
  // black.
  out.premultiplied = true;
  out.rgba.assign(size_t(width) * height * 4, 0);
  return true;
}

// Only the target goes back to the frame; the scissor state carries over from the last setScissor.
void NullRenderDevice::beginFrame(int, int) { m_boundTarget = 0; }

void NullRenderDevice::setScissor(bool enabled, int x, int y, int width, int height) {
  m_scissored = enabled;
  m_scissor[0] = x;
  m_scissor[1] = y;
  m_scissor[2] = width;
  m_scissor[3] = height;
}

void NullRenderDevice::setProjection(float, float) {}

void NullRenderDevice::drawQuads(const QuadVertex*, int quadCount, uint32_t texture,
                                 ShaderProgram program, BlendFunc blendFunc) {
  // Four vertices per quad: 3 quads are recorded as 12 vertices. The vertex data itself is not
  // kept.
  if (m_recording)
    m_draws.push_back({false, quadCount * 4, texture, program, blendFunc, m_boundTarget, m_scissored,
                       {m_scissor[0], m_scissor[1], m_scissor[2], m_scissor[3]}});
}

void NullRenderDevice::drawMesh(const MeshDraw& mesh) {
  if (m_recording)
    m_draws.push_back({true, mesh.vertexCount, mesh.texture, mesh.program, mesh.blendFunc, m_boundTarget,
                       m_scissored, {m_scissor[0], m_scissor[1], m_scissor[2], m_scissor[3]}});
}

}  // namespace eng
