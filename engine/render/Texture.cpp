#include "engine/render/Texture.h"

#include "engine/core/Stage.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"

namespace eng {

Texture* Texture::create(const Image& image) {
  if (image.width <= 0 || image.height <= 0) return nullptr;
  auto* texture = new Texture();
  texture->m_width = image.width;
  texture->m_height = image.height;
  texture->m_premultiplied = image.premultiplied;
  texture->m_handle = RenderDevice::current().createTexture(image.width, image.height, image.rgba.data());
  texture->autorelease();
  return texture;
}

Texture* Texture::createEmpty(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  auto* texture = new Texture();
  texture->m_width = width;
  texture->m_height = height;
  texture->m_premultiplied = true;
  texture->m_handle = RenderDevice::current().createTexture(width, height, nullptr);
  texture->autorelease();
  return texture;
}

Texture::~Texture() {
  if (m_handle) RenderDevice::current().deleteTexture(m_handle);
}

void Texture::update(const Image& image) {
  m_width = image.width;
  m_height = image.height;
  m_premultiplied = image.premultiplied;
  m_mipmaps = false;
  RenderDevice::current().updateTexture(m_handle, m_width, m_height, image.rgba.data());
  if (m_params.minFilter != texparam::kLinear && m_params.minFilter != texparam::kNearest)
    m_params.minFilter = texparam::kLinear;
  RenderDevice::current().setTextureParams(m_handle, m_params);
}

Size Texture::contentSize() const {
  const float scale = Stage::instance().contentScaleFactor();
  return {float(m_width) / scale, float(m_height) / scale};
}

BlendFunc Texture::defaultBlendFunc() const {
  return m_premultiplied ? BlendFunc::premultiplied() : BlendFunc::straight();
}

void Texture::setTexParameters(const TextureParams& params) {
  m_params = params;
  RenderDevice::current().setTextureParams(m_handle, params);
}

void Texture::generateMipmap() {
  RenderDevice::current().generateMipmaps(m_handle);
  m_mipmaps = true;
}

void Texture::setAntiAliasTexParameters() {
  TextureParams params = m_params;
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
