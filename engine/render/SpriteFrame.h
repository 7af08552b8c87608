// SpriteFrame: a rectangle of a texture (in texture pixels) with the trimming data of a sprite sheet:
// whether it is stored rotated, the offset of the trimmed rectangle's centre from the original
// image's centre, and the original (untrimmed) size. Main thread only.
#pragma once

#include "engine/base/Rect.h"
#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace eng {

class SpriteFrame : public RefCounted {
public:
  // Autoreleased; null without a texture.
  static SpriteFrame* create(Texture* texture, const Rect& rectInPixels, bool rotated = false,
                             Vec2 offsetInPixels = {}, Size originalSizeInPixels = {});
  // The whole texture.
  static SpriteFrame* createWithTexture(Texture* texture);

  Texture* texture() const { return m_texture.get(); }
  const Rect& rectInPixels() const { return m_rect; }
  bool isRotated() const { return m_rotated; }
  Vec2 offsetInPixels() const { return m_offset; }
  Size originalSizeInPixels() const { return m_originalSize; }
  // Texture coordinates of a point of the (unrotated) frame rectangle, in pixels from its top-left.
  Vec2 texCoordAt(float x, float y) const;

private:
  SpriteFrame() = default;

  RefPtr<Texture> m_texture;
  Rect m_rect;
  bool m_rotated = false;
  Vec2 m_offset;
  Size m_originalSize;
};

}  // namespace eng
