#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Image.h"

namespace eng {

namespace {

bool endsWith(const std::string& s, const char* suffix) {
  const std::string tail(suffix);
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

void TextureCache::setArchiveKeyPart(int index, uint32_t value) {
  if (index < 0 || index > 3) return;
  m_key[size_t(index)] = value;
}

std::string TextureCache::keyFor(const std::string& file) const {
  const std::string full = context().files().fullPathFor(file);
  return full.empty() ? file : full;
}

Texture* TextureCache::addImage(const std::string& file) {
  const std::string path = context().files().fullPathFor(file);
  if (path.empty()) {
    log("Texture file not found: %s", file.c_str());
    return nullptr;
  }
  if (auto it = m_textures.find(path); it != m_textures.end()) return it->second.get();

  std::vector<uint8_t> bytes;
  if (!context().files().readBytes(path, bytes)) {
    log("Texture file unreadable: %s", file.c_str());
    return nullptr;
  }
  Image image;
  std::string error;
  if (endsWith(path, ".pvr.ccz")) {
    TextureArchive::Pixels pixels;
    if (!TextureArchive::decode(bytes.data(), bytes.size(), m_key, pixels, error)) {
      log("Texture archive %s failed: %s", file.c_str(), error.c_str());
      return nullptr;
    }
    image.width = pixels.width;
    image.height = pixels.height;
    image.premultiplied = pixels.premultiplied;
    image.rgba = std::move(pixels.rgba);
  } else {
    if (!image.decodePng(bytes.data(), bytes.size(), error)) {
      log("Texture image %s failed: %s", file.c_str(), error.c_str());
      return nullptr;
    }
    image.premultiplyAlpha();
  }
  Texture* texture = Texture::create(image);
  m_textures[path] = texture;
  return texture;
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
  if (texture) m_textures[key] = texture;
}

Texture* TextureCache::textureForKey(const std::string& key) const {
  auto it = m_textures.find(key);
  if (it == m_textures.end()) it = m_textures.find(keyFor(key));
  return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    if (it->second->referenceCount() == 1)
      it = m_textures.erase(it);
    else
      ++it;
  }
}

void TextureCache::removeTexture(Texture* texture) {
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    if (it->second.get() == texture)
      it = m_textures.erase(it);
    else
      ++it;
  }
}

void TextureCache::removeAllTextures() { m_textures.clear(); }

}  // namespace eng
