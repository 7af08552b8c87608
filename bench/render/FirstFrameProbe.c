// Preloaded (LD_PRELOAD) into a program by startup.sh: when the first frame has been presented (the
// first SDL_GL_SwapWindow has returned), writes the wall-clock time, CLOCK_REALTIME in
// microseconds, to the file named by WP_FIRST_FRAME_OUT.
#define _GNU_SOURCE
#include "support/NextSymbol.h"
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef void (*SwapFn)(void*);

void SDL_GL_SwapWindow(void* window) {
  static SwapFn next;
  static int presented;
  if (!next) next = (SwapFn)nextSymbol("SDL_GL_SwapWindow");
  next(window);
  if (presented) return;
  presented = 1;
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  const char* path = getenv("WP_FIRST_FRAME_OUT");
  FILE* out = path ? fopen(path, "w") : NULL;
  if (!out) return;
  fprintf(out, "%lld\n", (long long)now.tv_sec * 1000000LL + now.tv_nsec / 1000);
  fclose(out);
}
