// Fuzzes the PNG decoder.
#include "engine/platform/ContextSetup.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const eng::ScopedContext engine;  // one context for every input of the run
  eng::Image image;
  std::string error;
  if (image.decodePng(data, size, error) && image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
    __builtin_trap();
  return 0;
}
