// TextureCache: the process-wide cache of textures loaded from PNG files and texture archives
// (*.pvr.ccz), keyed by full path. The archive key must be installed before the first archive
// loads. A file that is missing, not an image, damaged or encrypted under another key logs one line
// and gives no texture. Main thread only.
#pragma once

#include "engine/base/Context.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureArchive.h"

#include <map>
#include <string>

namespace eng {

class TextureCache {
public:
  TextureCache() = default;
  // Part `index` (0..3) of the 128-bit archive key.
  void setArchiveKeyPart(int index, uint32_t value);

  // Loads (or returns the cached) texture for an image file name or path; null on failure.
  Texture* addImage(const std::string& file);
  // Adds a texture under a key of the caller's choice.
  void addTexture(const std::string& key, Texture* texture);
  // The cached texture for a file name, path or key; null when not loaded.
  Texture* textureForKey(const std::string& key) const;
  // Drops textures nobody else holds.
  void removeUnusedTextures();
  void removeTexture(Texture* texture);
  void removeAllTextures();
  size_t size() const { return m_textures.size(); }

private:
  std::string keyFor(const std::string& file) const;

  TextureKey m_key{};
  std::map<std::string, RefPtr<Texture>> m_textures;
};

}  // namespace eng
