// RenderTarget: renders nodes offscreen into a texture of a given size (frame pixels) and saves the
// result as PNG, with or without alpha. Use: begin() (or beginWithClear), renderNode(node) for each
// node (its children included), end(); the drawing happens in end(). The texture holds its rows
// bottom first, as GL renders them; saving and readPixels turn them the right way up. Main thread
// only, on the renderer the platform installed (a null one in tests).
#pragma once

#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

#include <string>

namespace eng {

class Image;
class Node;

class RenderTarget : public RefCounted {
public:
  static RenderTarget* create(int width, int height);  // autoreleased; null for an empty size

  void begin();
  void beginWithClear(float r, float g, float b, float a);
  void renderNode(Node* node);
  void end();

  Texture* texture() const { return m_texture.get(); }
  int width() const { return m_width; }
  int height() const { return m_height; }
  // The rendered pixels (premultiplied RGBA, rows from the top).
  bool readPixels(Image& out) const;
  // Writes a PNG to `path` (relative paths go to the writable path); false (logged) on failure.
  bool saveToFile(const std::string& path, bool withAlpha) const;

private:
  RenderTarget() = default;
  ~RenderTarget() override;

  RefPtr<Texture> m_texture;
  uint32_t m_target = 0;
  int m_width = 0;
  int m_height = 0;
  bool m_clear = false;
  float m_clearColor[4] = {0, 0, 0, 0};
  bool m_active = false;
};

}  // namespace eng
