// Preloaded (LD_PRELOAD) into a program by idle_cost.sh: counts presented frames (returns of
// SDL_GL_SwapWindow) and, between the frames named by WP_PRESENT_FROM and WP_PRESENT_TO, the whole
// process's CPU time (every thread: the GL rasteriser's too) and the wall-clock time; adds up the
// bytes of every texture image given to glTexImage2D (all levels, as the program uploaded them).
// When frame WP_PRESENT_TO is presented, writes "frames cpu_ns wall_ns rss_kb anon_kb file_kb
// texture_bytes" to the file named by WP_PRESENT_OUT: the resident memory then, in all and split
// into anonymous memory (heaps, the driver's buffers, thread stacks) and mapped files (the
// program's and the libraries' code and data, the GL driver's above all).
#define _GNU_SOURCE
#include "support/NextSymbol.h"
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

typedef void (*SwapFn)(void*);
typedef void (*TexImageFn)(unsigned, int, int, int, int, int, unsigned, unsigned, const void*);

static unsigned long long g_textureBytes;

void glTexImage2D(unsigned target, int level, int internalFormat, int width, int height, int border,
                  unsigned format, unsigned type, const void* pixels) {
  static TexImageFn next;
  if (!next) next = (TexImageFn)nextSymbol("glTexImage2D");
  const int channels = format == 0x1908 ? 4 : format == 0x1907 ? 3 : format == 0x190A ? 2 : 1;  // RGBA, RGB, LA
  g_textureBytes += (unsigned long long)width * (unsigned long long)height * (unsigned long long)channels;
  next(target, level, internalFormat, width, height, border, format, type, pixels);
}

static uint64_t clockNs(clockid_t clock) {
  struct timespec ts;
  clock_gettime(clock, &ts);
  return (uint64_t)ts.tv_sec * 1000000000u + (uint64_t)ts.tv_nsec;
}

static long envNumber(const char* name, long fallback) {
  const char* value = getenv(name);
  return value ? atol(value) : fallback;
}

// The value of a "Key:   N kB" line of /proc/self/status.
static long statusKb(const char* key) {
  FILE* status = fopen("/proc/self/status", "r");
  char line[256];
  long kb = -1;
  const size_t length = strlen(key);
  while (status && fgets(line, sizeof line, status))
    if (strncmp(line, key, length) == 0 && line[length] == ':') kb = atol(line + length + 1);
  if (status) fclose(status);
  return kb;
}

void SDL_GL_SwapWindow(void* window) {
  static SwapFn next;
  static long presented, from, to;
  static uint64_t cpuStart, wallStart;
  if (!next) {
    next = (SwapFn)nextSymbol("SDL_GL_SwapWindow");
    from = envNumber("WP_PRESENT_FROM", 120);
    to = envNumber("WP_PRESENT_TO", 420);
  }
  next(window);
  ++presented;
  if (presented == from) {
    cpuStart = clockNs(CLOCK_PROCESS_CPUTIME_ID);
    wallStart = clockNs(CLOCK_MONOTONIC);
  } else if (presented == to) {
    const char* path = getenv("WP_PRESENT_OUT");
    FILE* out = path ? fopen(path, "w") : NULL;
    if (!out) return;
    fprintf(out, "%ld %llu %llu %ld %ld %ld %llu\n", to - from,
            (unsigned long long)(clockNs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart),
            (unsigned long long)(clockNs(CLOCK_MONOTONIC) - wallStart), statusKb("VmRSS"), statusKb("RssAnon"),
            statusKb("RssFile"), g_textureBytes);
    fclose(out);
  }
}
