// Texture: an RGBA8 image on the current RenderDevice, with its size, its premultiplied-alpha flag
// (which picks the default blend function) and its sampling parameters. Made by the TextureCache,
// by the glyph atlas and by render targets. Main thread only.
#pragma once

#include "engine/base/RefCounted.h"
#include "engine/base/Size.h"
#include "engine/render/RenderTypes.h"

#include <cstdint>

namespace eng {

class Image;

class Texture : public RefCounted {
public:
  // Uploads the image (autoreleased); null for an empty image.
  static Texture* create(const Image& image);
  // An uninitialised texture of the given size (render targets), premultiplied.
  static Texture* createEmpty(int width, int height);

  // Replaces the pixels (and size) in place.
  void update(const Image& image);
  // Replaces the width x height pixels at (x, y) (from the top-left); `rgba` is tightly packed.
  void updateRegion(int x, int y, int width, int height, const uint8_t* rgba);

  uint32_t handle() const { return m_handle; }
  int pixelsWide() const { return m_width; }
  int pixelsHigh() const { return m_height; }
  // Size in scene points: pixels divided by the content scale factor.
  Size contentSize() const;
  bool hasPremultipliedAlpha() const { return m_premultiplied; }
  // ONE, ONE_MINUS_SRC_ALPHA for premultiplied textures, else SRC_ALPHA, ONE_MINUS_SRC_ALPHA.
  BlendFunc defaultBlendFunc() const {
    return m_premultiplied ? BlendFunc::premultiplied() : BlendFunc::straight();
  }

  void setTexParameters(const TextureParams& params);
  const TextureParams& texParameters() const { return m_params; }
  // Sizes that are no power of two get neither mipmaps nor repeat (logged): GLES 2 cannot sample them.
  void generateMipmap();
  bool hasMipmaps() const { return m_mipmaps; }
  bool isPowerOfTwo() const;
  // Linear ("anti-aliased") filtering; keeps mipmapped minification when mipmaps exist.
  void setAntiAliasTexParameters();
  // Nearest filtering.
  void setAliasTexParameters();

private:
  Texture() = default;
  ~Texture() override;

  uint32_t m_handle = 0;
  int m_width = 0;
  int m_height = 0;
  bool m_premultiplied = false;
  bool m_mipmaps = false;
  bool m_wantsMipmaps = false;  // a mipmapped filter was asked for before the levels existed
  TextureParams m_params;
};

}  // namespace eng
