/*
 * Packs pixels into a compressed, optionally encrypted archive and unpacks them again. encode
 * wraps the pixels in a PVR file, deflates it, puts a plain 16-byte header in front and runs the
 * keystream over the payload alone; decode takes these steps in reverse. The size declared in the
 * header limits how far the payload may inflate. Nothing is kept between calls, and decode writes
 * to its output only after the last check has passed.
 */
#include "engine/render/TextureArchive.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

constexpr uint32_t kMagic = 0x41545057;  // "WPTA" read little-endian
constexpr uint32_t kVersion = 1;
constexpr uint32_t kFlagEncrypted = 1;
constexpr uint32_t kPvrVersion = 0x03525650;
constexpr uint32_t kPvrFlagPremultiplied = 2;
constexpr uint64_t kPvrFormatRgba8888 = 0x0808080861626772ull;

// Puts the value together byte by byte, so neither the host's byte order nor the alignment of p
// matters.
uint32_t readU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void writeU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

std::vector<uint8_t> pvrFile(const TextureArchive::Pixels& pixels) {
  std::vector<uint8_t> pvr;
  pvr.reserve(TextureArchive::kPvrHeaderSize + pixels.rgba.size());
  // 13 words of 4 bytes make up kPvrHeaderSize (52). Their order must match the offsets decode
  // reads: height is word 6 (byte 24) and comes before width, word 7 (byte 28).
  const uint32_t header[13] = {kPvrVersion,
                               pixels.premultiplied ? kPvrFlagPremultiplied : 0u,
                               uint32_t(kPvrFormatRgba8888),
                               uint32_t(kPvrFormatRgba8888 >> 32),
                               0,
                               0,
                               uint32_t(pixels.height),
                               uint32_t(pixels.width),
                               1,
                               1,
                               1,
                               1,
                               0};
  for (uint32_t v : header) writeU32(pvr, v);
  pvr.insert(pvr.end(), pixels.rgba.begin(), pixels.rgba.end());
  return pvr;
}

// Inflates a whole zlib stream; fails on a damaged stream, a bad checksum or more than `limit` bytes.
bool inflateAll(const uint8_t* data, size_t size, size_t limit, std::vector<uint8_t>& out,
                std::string& error) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) {
    error = "zlib init failed";
    return false;
  }
  // Mostly one allocation of the declared size, without trusting a small stream's claim to a huge one.
  out.resize(std::min(limit, std::max<size_t>(size_t(1) << 20, size * 64)));
  zs.next_in = const_cast<Bytef*>(data);
  zs.avail_in = uInt(size);
  int rc = Z_OK;
  while (rc == Z_OK) {
    // Grows only when the buffer is full. At the limit the loop ends with rc still Z_OK, which is
    // how the error below tells an oversized payload from a damaged one; a truncated stream ends
    // the loop with Z_BUF_ERROR instead.
    if (zs.total_out == out.size()) {
      if (out.size() >= limit) break;
      out.resize(std::min(limit, out.size() * 2));
    }
    // Worked out anew each round, since the resize may have moved the buffer. The input pointer
    // advances inside zlib.
    zs.next_out = out.data() + zs.total_out;
    zs.avail_out = uInt(out.size() - zs.total_out);
    rc = inflate(&zs, Z_NO_FLUSH);
  }
  const size_t produced = zs.total_out;
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) {
    error = rc == Z_OK ? "payload larger than declared" : "corrupt or wrongly keyed payload";
    return false;
  }
  out.resize(produced);
  return true;
}

}  // namespace

bool TextureArchive::parseKey(std::string_view hex, TextureKey& key) {
  if (hex.size() != 32) return false;
  TextureKey parsed{};
  for (size_t i = 0; i < 32; ++i) {
    const char c = hex[i];
    uint32_t digit;
    if (c >= '0' && c <= '9') digit = uint32_t(c - '0');
    else if (c >= 'a' && c <= 'f') digit = uint32_t(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') digit = uint32_t(c - 'A' + 10);
    else return false;
    // Each digit pushes the earlier ones up four bits, and i / 8 picks the part: a first group of
    // "0000002a" gives part 0 the value 42. `key` is untouched unless all 32 digits are valid.
    parsed[i / 8] = parsed[i / 8] << 4 | digit;
  }
  key = parsed;
  return true;
}

// The counter starts at 0 on each call, so `data` must be the whole payload from its first byte;
// handing it over in pieces would give a different result.
void TextureArchive::applyKeystream(uint8_t* data, size_t size, const TextureKey& key) {
  // XTEA on the block counter. The round keys depend on the key alone, and the blocks do not depend
  // on one another, so kLanes blocks go through the rounds side by side (the compiler turns the lane
  // loops into vector operations).
  constexpr int kCycles = 32;
  constexpr uint32_t kDelta = 0x9E3779B9;
  uint32_t roundKey0[kCycles], roundKey1[kCycles];
  // roundKey0 uses the sum before the step and roundKey1 the sum after it: cycle 0 takes key[0]
  // with sum 0, then key[3] with sum 0x9E3779B9.
  for (uint32_t cycle = 0, sum = 0; cycle < kCycles; ++cycle) {
    roundKey0[cycle] = sum + key[sum & 3];
    sum += kDelta;
    roundKey1[cycle] = sum + key[(sum >> 11) & 3];
  }
  constexpr size_t kLanes = 8;
  for (size_t block = 0; block * 8 < size; block += kLanes) {
    uint32_t v0[kLanes], v1[kLanes];
    for (size_t lane = 0; lane < kLanes; ++lane) {
      v0[lane] = uint32_t(block + lane);
      v1[lane] = uint32_t(uint64_t(block + lane) >> 32);
    }
    for (int cycle = 0; cycle < kCycles; ++cycle) {
      // All v0 lanes must be finished before the v1 loop, which reads the new v0. The additions
      // wrap modulo 2^32, as the cipher requires.
      for (size_t lane = 0; lane < kLanes; ++lane)
        v0[lane] += (((v1[lane] << 4) ^ (v1[lane] >> 5)) + v1[lane]) ^ roundKey0[cycle];
      for (size_t lane = 0; lane < kLanes; ++lane)
        v1[lane] += (((v0[lane] << 4) ^ (v0[lane] >> 5)) + v0[lane]) ^ roundKey1[cycle];
    }
    uint8_t stream[kLanes * 8];
    // Low byte first and v0 before v1, on any host. This order is part of the format: with another
    // one, existing encrypted archives would no longer decode.
    for (size_t lane = 0; lane < kLanes; ++lane)
      for (int i = 0; i < 4; ++i) {
        stream[lane * 8 + size_t(i)] = uint8_t(v0[lane] >> (8 * i));
        stream[lane * 8 + 4 + size_t(i)] = uint8_t(v1[lane] >> (8 * i));
      }
    const size_t offset = block * 8;
    // The last group may be cut short: with 100 bytes, the second group starts at offset 64 and
    // uses 36 of its 64 stream bytes.
    const size_t n = std::min(sizeof stream, size - offset);
    for (size_t i = 0; i < n; ++i) data[offset + i] ^= stream[i];
  }
}

std::vector<uint8_t> TextureArchive::encode(const Pixels& pixels, const TextureKey& key,
                                            bool encrypt) {
  const std::vector<uint8_t> pvr = pvrFile(pixels);
  uLongf compressedSize = compressBound(uLong(pvr.size()));
  std::vector<uint8_t> out;
  out.reserve(kHeaderSize + compressedSize);
  writeU32(out, kMagic);
  writeU32(out, kVersion);
  writeU32(out, encrypt ? kFlagEncrypted : 0u);
  writeU32(out, uint32_t(pvr.size()));
  // Makes room for the worst case; compress2 then sets compressedSize to the real length and the
  // second resize cuts the rest off.
  out.resize(kHeaderSize + compressedSize);
  compress2(out.data() + kHeaderSize, &compressedSize, pvr.data(), uLong(pvr.size()), 9);
  out.resize(kHeaderSize + compressedSize);
  if (encrypt) applyKeystream(out.data() + kHeaderSize, compressedSize, key);
  return out;
}

bool TextureArchive::decode(const uint8_t* data, size_t size, const TextureKey& key, Pixels& out,
                            std::string& error) {
  if (size < kHeaderSize || readU32(data) != kMagic) {
    error = "not a texture archive";
    return false;
  }
  if (readU32(data + 4) != kVersion) {
    error = "unsupported archive version";
    return false;
  }
  const bool encrypted = (readU32(data + 8) & kFlagEncrypted) != 0;
  const size_t declared = readU32(data + 12);
  // 52 + 4096 * 4096 * 4 = 67,108,916 bytes. Checked before the payload is copied or inflated, so
  // a huge declared size is refused early.
  const size_t maxPvr = kPvrHeaderSize + size_t(kMaxDimension) * kMaxDimension * 4;
  if (declared < kPvrHeaderSize || declared > maxPvr) {
    error = "bad uncompressed size";
    return false;
  }
  // Copied because the keystream works in place and the input is const.
  std::vector<uint8_t> payload(data + kHeaderSize, data + size);
  if (encrypted) applyKeystream(payload.data(), payload.size(), key);
  std::vector<uint8_t> pvr;
  if (!inflateAll(payload.data(), payload.size(), declared, pvr, error)) return false;
  // Past this check `declared` is the true size of pvr and at least 52, so the header reads below
  // stay inside the buffer.
  if (pvr.size() != declared) {
    error = "payload smaller than declared";
    return false;
  }
  const uint8_t* h = pvr.data();
  const uint64_t format = uint64_t(readU32(h + 8)) | uint64_t(readU32(h + 12)) << 32;
  const uint32_t height = readU32(h + 24), width = readU32(h + 28);
  if (readU32(h) != kPvrVersion || format != kPvrFormatRgba8888 || readU32(h + 32) != 1 ||
      readU32(h + 36) != 1 || readU32(h + 40) != 1 || readU32(h + 44) < 1) {
    error = "unsupported PVR layout";
    return false;
  }
  const size_t metadata = readU32(h + 48);
  // The sides are checked first, so the product that follows is at most 67,108,864. A 2x2 image
  // without metadata needs 52 + 16 = 68 bytes.
  if (width == 0 || height == 0 || width > uint32_t(kMaxDimension) ||
      height > uint32_t(kMaxDimension) ||
      declared < kPvrHeaderSize + metadata + size_t(width) * height * 4) {
    error = "bad PVR dimensions";
    return false;
  }
  // Skips the metadata and takes one full-size image; bytes after it, such as further mip levels,
  // are ignored.
  const uint8_t* pixels = h + kPvrHeaderSize + metadata;
  out.width = int(width);
  out.height = int(height);
  out.premultiplied = (readU32(h + 4) & kPvrFlagPremultiplied) != 0;
  out.rgba.assign(pixels, pixels + size_t(width) * height * 4);
  return true;
}

}  // namespace eng
