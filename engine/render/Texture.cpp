/*
 * Keeps an image on the render device together with sampling parameters that fit its size and
 * mipmap state. Both factories return autoreleased objects, so a caller that keeps one must retain
 * it. The filter presets go through setTexParameters, which narrows a request to what the texture
 * can sample; a mipmapped filter asked for too early waits in m_wantsMipmaps until generateMipmap
 * has built the levels. Replacing the pixels through update drops the mipmap state again.
 */
#include "engine/render/Texture.h"

#include "engine/base/Log.h"
#include "engine/core/Display.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"

namespace eng {

Texture* Texture::create(const Image& image) {
  if (image.width <= 0 || image.height <= 0) return nullptr;
  auto* texture = new Texture();
  texture->m_width = image.width;
  texture->m_height = image.height;
  texture->m_premultiplied = image.premultiplied;
  texture->m_handle = context().renderDevice().createTexture(image.width, image.height, image.rgba.data());
  texture->autorelease();
  return texture;
}

Texture* Texture::createEmpty(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  auto* texture = new Texture();
  texture->m_width = width;
  texture->m_height = height;
  texture->m_premultiplied = true;
  texture->m_handle = context().renderDevice().createTexture(width, height, nullptr);
  texture->autorelease();
  return texture;
}

Texture::~Texture() {
  // A texture outliving the context went with its device already.
  if (m_handle && hasContext()) context().renderDevice().deleteTexture(m_handle);
}

void Texture::update(const Image& image) {
  m_width = image.width;
  m_height = image.height;
  m_premultiplied = image.premultiplied;
  // Levels built from the old pixels no longer count, so a mipmapped minification filter falls
  // back to linear below until generateMipmap runs again.
  m_mipmaps = false;
  context().renderDevice().updateTexture(m_handle, m_width, m_height, image.rgba.data());
  if (m_params.minFilter != texparam::kLinear && m_params.minFilter != texparam::kNearest)
    m_params.minFilter = texparam::kLinear;
  context().renderDevice().setTextureParams(m_handle, m_params);
}

void Texture::updateRegion(int x, int y, int width, int height, const uint8_t* rgba) {
  // The far edge is exclusive: on a 64x64 texture x = 48 with width 16 passes, while width 17 is
  // logged and leaves the pixels as they were.
  if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > m_width || y + height > m_height) {
    log("Texture %dx%d: region %d,%d %dx%d is outside it", m_width, m_height, x, y, width, height);
    return;
  }
  context().renderDevice().updateTextureRegion(m_handle, x, y, width, height, rgba);
}

Size Texture::contentSize() const {
  const float scale = context().display().contentScaleFactor();
  return {float(m_width) / scale, float(m_height) / scale};
}

bool Texture::isPowerOfTwo() const {
  // A power of two shares no bit with the number below it: 64 & 63 is 0, but 100 & 99 is 96.
  return m_width > 0 && m_height > 0 && (m_width & (m_width - 1)) == 0 && (m_height & (m_height - 1)) == 0;
}

void Texture::setTexParameters(const TextureParams& params) {
  m_params = params;
  // GLES 2 samples a texture whose size is no power of two as black unless it is clamped and unmipmapped.
  if (!isPowerOfTwo()) {
    if (m_params.minFilter != texparam::kNearest && m_params.minFilter != texparam::kLinear)
      m_params.minFilter = texparam::kLinear;
    m_params.wrapS = m_params.wrapT = texparam::kClampToEdge;
    // Compared with the request, so the log appears only when something had to be changed.
    if (!(m_params == params)) log("Texture %dx%d: no power of two, so no mipmaps and no repeat", m_width, m_height);
  } else if (!m_mipmaps && m_params.minFilter != texparam::kNearest && m_params.minFilter != texparam::kLinear) {
    m_wantsMipmaps = true;
    m_params.minFilter = texparam::kLinear;  // until the levels exist
  }
  context().renderDevice().setTextureParams(m_handle, m_params);
}

void Texture::generateMipmap() {
  if (!isPowerOfTwo()) {
    log("Texture %dx%d: no power of two, so no mipmaps", m_width, m_height);
    return;
  }
  context().renderDevice().generateMipmaps(m_handle, m_width, m_height);
  m_mipmaps = true;
  // Carries out the request that setTexParameters put off; without one the current filter stays.
  if (m_wantsMipmaps) {
    m_wantsMipmaps = false;
    m_params.minFilter = texparam::kLinearMipmapLinear;
    context().renderDevice().setTextureParams(m_handle, m_params);
  }
}

void Texture::setAntiAliasTexParameters() {
  TextureParams params = m_params;
  // Asks for mipmaps only when the levels exist, so this leaves no postponed request behind.
  params.minFilter = m_mipmaps ? texparam::kLinearMipmapLinear : texparam::kLinear;
  params.magFilter = texparam::kLinear;
  setTexParameters(params);
}

void Texture::setAliasTexParameters() {
  TextureParams params = m_params;
  params.minFilter = texparam::kNearest;
  params.magFilter = texparam::kNearest;
  setTexParameters(params);
}

}  // namespace eng
