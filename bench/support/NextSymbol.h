/* For preloaded probes: the definition that a probe's function of the same name stands in for.
   A linked library's comes after the probe (RTLD_NEXT); SDL, which the engine opens privately at
   run time and so outside the global scope, is asked directly. */
#pragma once

#include <dlfcn.h>

static inline void* nextSymbol(const char* name) {
  void* found = dlsym(RTLD_NEXT, name);
  if (!found) {
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (sdl) found = dlsym(sdl, name);
  }
  return found;
}
