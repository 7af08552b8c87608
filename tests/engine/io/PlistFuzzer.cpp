// Feeds arbitrary bytes to the property-list readers: they must never crash or hang, and what
// they accept must write out and read back to the same text (text, so that NaN compares equal).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/ContextSetup.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const eng::ScopedContext engine;  // one context for every input of the run
  eng::setLogSink([](const std::string&) {});
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  const eng::ValueDict dict = eng::Files::plistFromString(xml);
  const std::string dictText = eng::Files::plistToString(dict);
  if (eng::Files::plistToString(eng::Files::plistFromString(dictText)) != dictText) std::abort();
  const eng::ValueList list = eng::Files::plistArrayFromString(xml);
  const std::string listText = eng::Files::plistArrayToString(list);
  if (eng::Files::plistArrayToString(eng::Files::plistArrayFromString(listText)) != listText) std::abort();
  return 0;
}
