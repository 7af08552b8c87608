/*
 * Converts between PNG bytes in memory and RGBA8 pixels, and edits those pixels in place. The
 * premultiplied flag ties the steps together: decoding clears it, and the two alpha conversions
 * check it first, so repeating either one changes nothing. Encoding ignores the flag, so
 * straight-alpha output needs unpremultiplyAlpha first.
 */
#include "engine/render/Image.h"

#include <png.h>

#include <algorithm>
#include <cstring>

namespace eng {

bool Image::decodePng(const uint8_t* data, size_t size, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    error = image.message[0] ? image.message : "not a PNG";
    png_image_free(&image);
    return false;
  }
  // Checked before the buffer is sized, so the pixels take at most 4096 * 4096 * 4 bytes (64 MiB).
  if (image.width == 0 || image.height == 0 || image.width > uint32_t(kMaxDimension) ||
      image.height > uint32_t(kMaxDimension)) {
    error = "bad PNG dimensions";
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    error = image.message[0] ? image.message : "damaged PNG";
    png_image_free(&image);
    return false;
  }
  // The members change only from here on, so a failed decode leaves the previous image intact.
  width = int(image.width);
  height = int(image.height);
  premultiplied = false;
  rgba = std::move(pixels);
  return true;
}

bool Image::encodePng(bool withAlpha, std::vector<uint8_t>& out, std::string& error) const {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgb;
  const void* source = rgba.data();
  if (!withAlpha) {
    image.format = PNG_FORMAT_RGB;
    rgb.resize(size_t(width) * height * 3);
    for (size_t i = 0, n = size_t(width) * height; i < n; ++i)
      std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
    source = rgb.data();
  }
  png_alloc_size_t size = 0;
  // With a null buffer libpng only reports the size needed; the second call writes the bytes.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, source, 0, nullptr)) {
    error = image.message;
    return false;
  }
  out.resize(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, source, 0, nullptr)) {
    error = image.message;
    return false;
  }
  out.resize(size);
  return true;
}

void Image::premultiplyAlpha() {
  if (premultiplied) return;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    // Adding 127 rounds to nearest: colour 200 at alpha 128 gives 25727 / 255 = 100.
    for (int c = 0; c < 3; ++c) rgba[i + c] = uint8_t((rgba[i + c] * a + 127) / 255);
  }
  premultiplied = true;
}

void Image::unpremultiplyAlpha() {
  if (!premultiplied) return;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    // Alpha 0 would divide by zero, and 255 changes nothing.
    if (a == 0 || a == 255) continue;
    // Colour 100 at alpha 128 gives 25564 / 128 = 199, so a round trip from 200 loses a step. The
    // clamp matters when colour exceeds alpha.
    for (int c = 0; c < 3; ++c) rgba[i + c] = uint8_t(std::min(255u, (rgba[i + c] * 255u + a / 2) / a));
  }
  premultiplied = false;
}

void Image::flipVertically() {
  const size_t stride = size_t(width) * 4;
  // With an odd height the middle row stays put.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(rgba.begin() + top * stride, rgba.begin() + (top + 1) * stride,
                     rgba.begin() + bottom * stride);
}

}  // namespace eng
