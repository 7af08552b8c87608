// Feeds arbitrary bytes to the property-list readers: they must never crash or hang, and what
// they accept must write out and read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::setLogSink([](const std::string&) {});
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  const eng::ValueDict dict = eng::Files::plistFromString(xml);
  if (!dict.empty() && eng::Files::plistFromString(eng::Files::plistToString(dict)) != dict) std::abort();
  const eng::ValueList list = eng::Files::plistArrayFromString(xml);
  if (!list.empty() && eng::Files::plistArrayFromString(eng::Files::plistArrayToString(list)) != list)
    std::abort();
  return 0;
}
