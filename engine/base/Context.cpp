#include "engine/base/Context.h"

#include <cstdio>
#include <cstdlib>

namespace eng {

// The one engine-wide pointer; setupContext() sets it and shutdownContext() clears it.
Context* Context::s_current = nullptr;

Context& context() {
  if (!Context::s_current) {
    std::fprintf(stderr, "eng::context() called with no context set up\n");
    std::abort();
  }
  return *Context::s_current;
}

bool hasContext() { return Context::s_current != nullptr; }

}  // namespace eng
