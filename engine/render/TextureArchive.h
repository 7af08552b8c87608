// Codec of the texture-archive container (*.pvr.ccz): a 16-byte header ("WPTA", version 1, flags,
// uncompressed size), then a zlib stream of a PVR v3 RGBA8888 file, optionally encrypted with XTEA in
// counter mode under a 128-bit key. Pure CPU code (no GL, no files), safe on any thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The 128-bit archive key as four 32-bit parts (index 0 first).
using TextureKey = std::array<uint32_t, 4>;

class TextureArchive {
public:
  // RGBA8 pixels, first row at the top.
  struct Pixels {
    int width = 0;
    int height = 0;
    bool premultiplied = false;
    std::vector<uint8_t> rgba;
  };

  // Packs pixels into archive bytes (zlib level 9). Encrypts unless `encrypt` is false.
  static std::vector<uint8_t> encode(const Pixels& pixels, const TextureKey& key, bool encrypt = true);

  // Unpacks archive bytes. On failure returns false and puts a one-line reason into `error`.
  static bool decode(const uint8_t* data, size_t size, const TextureKey& key, Pixels& out,
                     std::string& error);

  // Reads 32 hex digits; part 0 is the first 8 digits as a big-endian number, and so on.
  static bool parseKey(std::string_view hex, TextureKey& key);

  // XORs the XTEA counter-mode keystream into `data` (encrypts and decrypts alike).
  static void applyKeystream(uint8_t* data, size_t size, const TextureKey& key);

  static constexpr size_t kHeaderSize = 16;
  static constexpr size_t kPvrHeaderSize = 52;
  static constexpr int kMaxDimension = 4096;
};

}  // namespace eng
