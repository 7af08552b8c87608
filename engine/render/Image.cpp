#include "engine/render/Image.h"

#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace eng {

namespace {

// Everything a budgeted read touches after setjmp lives here, reached through libpng's pointers.
struct BudgetedRead {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t offset = 0;
  std::chrono::steady_clock::time_point deadline;
  std::string message;
  std::string warning;  // libpng names a limit in a warning before its error
  std::vector<uint8_t> pixels;
  std::vector<png_bytep> rows;
};

void budgetedError(png_structp png, png_const_charp message) {
  auto* read = static_cast<BudgetedRead*>(png_get_error_ptr(png));
  read->message = read->warning.empty() ? message : read->warning;
  png_longjmp(png, 1);
}

void budgetedWarning(png_structp png, png_const_charp message) {
  static_cast<BudgetedRead*>(png_get_error_ptr(png))->warning = message;
}

// libpng asks for a few kilobytes at a time, so the clock is looked at often enough.
void budgetedInput(png_structp png, png_bytep out, png_size_t count) {
  auto* read = static_cast<BudgetedRead*>(png_get_io_ptr(png));
  if (count > read->size - read->offset) png_error(png, "truncated PNG");
  if (std::chrono::steady_clock::now() > read->deadline) png_error(png, "PNG takes longer than its budget");
  std::memcpy(out, read->data + read->offset, count);
  read->offset += count;
}

// Reads the image into read.pixels as RGBA8; false with read.message on any failure.
bool readBudgeted(png_structp png, png_infop info, BudgetedRead& read, const ImageBudget& budget, int& width,
                  int& height) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &read, budgetedInput);
  png_set_user_limits(png, png_uint_32(std::max(budget.maxWidth, 1)), png_uint_32(std::max(budget.maxHeight, 1)));
  png_set_chunk_malloc_max(png, 1u << 20);
  // Every chunk but those an image needs (IHDR, PLTE, tRNS, IDAT, IEND): no text or profile to inflate.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  const size_t pixels = size_t(w) * h;
  if (pixels > budget.maxPixels || pixels * 4 > budget.maxDecodedBytes) {
    read.message = "PNG larger than its budget";
    return false;
  }
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  read.pixels.resize(pixels * 4);
  read.rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) read.rows[y] = read.pixels.data() + size_t(y) * w * 4;
  png_read_image(png, read.rows.data());
  width = int(w);
  height = int(h);
  return true;
}

// Whether every chunk up to IEND fits in the bytes there are: libpng allocates what a chunk
// claims before it reads it, so an 81-byte file claiming a 2 GB chunk would cost 2 GB.
bool chunksFitInFile(const uint8_t* data, size_t size) {
  constexpr size_t kSignature = 8, kFrame = 12;  // length, type, CRC
  for (size_t offset = kSignature; offset + 8 <= size;) {
    const size_t length = size_t(data[offset]) << 24 | size_t(data[offset + 1]) << 16 |
                          size_t(data[offset + 2]) << 8 | size_t(data[offset + 3]);
    if (length > size - offset - std::min(size - offset, kFrame)) return false;
    if (std::memcmp(data + offset + 4, "IEND", 4) == 0) return true;
    offset += kFrame + length;
  }
  return true;  // what is left libpng reports itself
}

}  // namespace

bool Image::decodePng(const uint8_t* data, size_t size, std::string& error) {
  if (!chunksFitInFile(data, size)) {
    error = "truncated PNG";
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    error = image.message[0] ? image.message : "not a PNG";
    png_image_free(&image);
    return false;
  }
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
  width = int(image.width);
  height = int(image.height);
  premultiplied = false;
  rgba = std::move(pixels);
  return true;
}

bool Image::decodePng(const uint8_t* data, size_t size, const ImageBudget& budget, std::string& error) {
  BudgetedRead read;
  read.data = data;
  read.size = size;
  read.deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                         std::chrono::duration<double>(budget.maxSeconds));
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
    error = "not a PNG";
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, budgetedError, budgetedWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  int w = 0, h = 0;
  const bool ok = info && readBudgeted(png, info, read, budget, w, h);
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (!ok) {
    error = read.message.empty() ? "damaged PNG" : read.message;
    return false;
  }
  width = w;
  height = h;
  premultiplied = false;
  rgba = std::move(read.pixels);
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
