// CPU-side RGBA8 image: PNG decoding and encoding (libpng) and alpha premultiplication. No GL; any
// thread may use it. Rows run from the top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// What one decode of an image from outside may cost: its size in pixels and in decoded bytes
// (RGBA8), and the time it may take (reading stops once it is spent).
struct ImageBudget {
  int maxWidth = 0;
  int maxHeight = 0;
  size_t maxPixels = 0;
  size_t maxDecodedBytes = 0;
  double maxSeconds = 0.0;
};

class Image {
public:
  int width = 0;
  int height = 0;
  bool premultiplied = false;
  std::vector<uint8_t> rgba;

  // Decodes a PNG (any colour type) to straight-alpha RGBA8. On failure returns false with `error`.
  bool decodePng(const uint8_t* data, size_t size, std::string& error);
  // The same for a PNG from outside (a download): refused from its header when it is larger than
  // the budget, and given up once reading it takes longer than the budget's time. Only the chunks
  // an image needs are read (no text or profile to inflate), and nothing past the image data.
  // Samples are taken as stored, without gamma conversion.
  bool decodePng(const uint8_t* data, size_t size, const ImageBudget& budget, std::string& error);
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
