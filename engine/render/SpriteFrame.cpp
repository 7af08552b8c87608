/*
 * Builds frames that hold a reference to their texture, and maps points of the upright frame to
 * normalised coordinates in the atlas.
 */
#include "engine/render/SpriteFrame.h"

namespace eng {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rectInPixels, bool rotated,
                                 Vec2 offsetInPixels, Size originalSizeInPixels) {
  if (!texture) return nullptr;
  auto* frame = new SpriteFrame();
  frame->m_texture = texture;
  frame->m_rect = rectInPixels;
  frame->m_rotated = rotated;
  frame->m_offset = offsetInPixels;
  // If either side is zero or negative, the frame counts as untrimmed.
  frame->m_originalSize = (originalSizeInPixels.width > 0 && originalSizeInPixels.height > 0)
                              ? originalSizeInPixels
                              : rectInPixels.size;
  frame->autorelease();
  return frame;
}

Vec2 SpriteFrame::texCoordAt(float x, float y) const {
  const float w = float(m_texture->pixelsWide()), h = float(m_texture->pixelsHigh());
  // m_rect.size stays upright here: origin (10, 20) with size 30x40 covers 40x30 pixels of the
  // atlas, so point (0, 0) maps to pixel (50, 20) and (0, 40) to (10, 20).
  if (m_rotated)  // stored turned a quarter clockwise: frame x runs down the atlas
    return {(m_rect.origin.x + m_rect.size.height - y) / w, (m_rect.origin.y + x) / h};
  return {(m_rect.origin.x + x) / w, (m_rect.origin.y + y) / h};
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture) {
  if (!texture) return nullptr;
  return create(texture, Rect(0, 0, float(texture->pixelsWide()), float(texture->pixelsHigh())));
}

}  // namespace eng
