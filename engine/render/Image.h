// CPU-side RGBA8 image: PNG decoding and encoding (libpng) and alpha premultiplication. No GL; any
// thread may use it. Rows run from the top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Image {
public:
  int width = 0;
  int height = 0;
  bool premultiplied = false;
  std::vector<uint8_t> rgba;

  // Decodes a PNG (any colour type) to straight-alpha RGBA8. On failure returns false with `error`.
  bool decodePng(const uint8_t* data, size_t size, std::string& error);
  // Encodes as PNG, RGBA or (withAlpha false) RGB. Premultiplied pixels are written as stored.
  bool encodePng(bool withAlpha, std::vector<uint8_t>& out, std::string& error) const;
  // Multiplies colour by alpha (rounded) and marks the image premultiplied.
  void premultiplyAlpha();
  // Divides colour by alpha (for writing straight-alpha files) and clears the flag.
  void unpremultiplyAlpha();
  // Reverses the row order (GL read-backs start at the bottom).
  void flipVertically();

  static constexpr int kMaxDimension = 4096;
};

}  // namespace eng
