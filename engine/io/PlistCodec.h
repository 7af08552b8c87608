// PlistCodec: XML property lists (Apple's PLIST 1.0) to and from Value trees, with pugixml.
// Used by Files; `where` names the source in the single log line a malformed input produces.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace eng {

class PlistCodec {
 public:
  // The root value, or null (logged) when the input is malformed or the root is not `rootType`.
  static Value parse(std::string_view xml, Value::Type rootType, const std::string& where);
  static std::string write(const Value& root);
};

}  // namespace eng
