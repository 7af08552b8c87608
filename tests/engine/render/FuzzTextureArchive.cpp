// Fuzzes the texture-archive decoder (header, keystream, zlib, PVR layout).
#include "engine/platform/ContextSetup.h"
#include "engine/render/TextureArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const eng::ScopedContext engine;  // one context for every input of the run
  eng::TextureArchive::Pixels pixels;
  std::string error;
  const eng::TextureKey key{0x01234567u, 0x89ABCDEFu, 0xFEDCBA98u, 0x76543210u};
  if (eng::TextureArchive::decode(data, size, key, pixels, error) &&
      pixels.rgba.size() != size_t(pixels.width) * size_t(pixels.height) * 4)
    __builtin_trap();
  return 0;
}
