// Fuzzes sprite-sheet reading: property-list text to the sheet's frames. Every frame it keeps has
// finite numbers (they become vertex and texture coordinates).
#include "engine/render/FrameCache.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace {
bool finite(float a, float b) { return std::isfinite(a) && std::isfinite(b); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::setLogSink([](const std::string&) {});
  const eng::ValueDict plist =
      eng::Files::plistFromString(std::string_view(reinterpret_cast<const char*>(data), size));
  eng::FrameCache::Sheet sheet;
  if (!eng::FrameCache::parseSheet(plist, sheet)) return 0;
  for (const eng::FrameCache::SheetFrame& f : sheet.frames)
    if (!finite(f.rect.origin.x, f.rect.origin.y) || !finite(f.rect.size.width, f.rect.size.height) ||
        !finite(f.offset.x, f.offset.y) || !finite(f.sourceSize.width, f.sourceSize.height))
      __builtin_trap();
  return 0;
}
