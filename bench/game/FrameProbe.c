// Preloaded into the real game (LD_PRELOAD) by game_frames.py: counts, per presented frame, what the
// game's main thread does. A frame ends at SDL_GL_SwapWindow. Per frame it records
//   - GL draw calls (glDrawElements and glDrawArrays, the copy of the finished frame included),
//   - operator new calls (every form),
//   - malloc / calloc / realloc calls made directly from the game executable or from libstdc++
//     (the driver's and SDL's own allocations are counted apart, as "other"),
//   - main-thread CPU time,
//   - heap requests (new and malloc) of the host's frame hook (the script player, the bot), which
//     runs at the top of a frame before the events are polled: counted apart, as "hook", since a
//     real finger does not go through it.
// Only the thread that presents frames is counted. Records go to the file named by
// WP_FRAME_PROBE_OUT when the process exits: one line "frame draws news mallocs other cpu_ns hook
// presented_us", the last the wall-clock time (CLOCK_REALTIME, microseconds) the frame was presented.
// With WP_FRAME_PROBE_FIXED_STEP set, SDL's performance counter advances by exactly 1/60 s per
// presented frame and stands still in between, so a windowed run (which draws every frame) steps
// its game exactly as a headless one does, whatever the machine's speed.
#define _GNU_SOURCE
#include "support/NextSymbol.h"
#include <dlfcn.h>
#include <link.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

extern void* __libc_malloc(size_t);
extern void* __libc_calloc(size_t, size_t);
extern void* __libc_realloc(void*, size_t);
extern void __libc_free(void*);

enum { kMaxFrames = 20000 };

struct FrameRecord {
  uint32_t draws, news, mallocs, other;
  uint64_t cpuNs;
  uint32_t hook;
  uint64_t presentedUs;
};

static struct FrameRecord g_frames[kMaxFrames];
static unsigned g_frame;
static pthread_t g_mainThread;
static int g_haveMainThread;
static uint64_t g_frameStartNs;
static int g_inHook = 1;  // from a frame's start to its first event poll
static uintptr_t g_ranges[2][2];  // [executable, libstdc++][begin, end)

static int isMainThread(void) {
  return g_haveMainThread && pthread_equal(pthread_self(), g_mainThread);
}

static uint64_t threadCpuNs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return (uint64_t)ts.tv_sec * 1000000000u + (uint64_t)ts.tv_nsec;
}

static int findRanges(struct dl_phdr_info* info, size_t size, void* data) {
  (void)size;
  (void)data;
  int which = -1;
  if (info->dlpi_name[0] == '\0') which = 0;  // the executable
  else if (strstr(info->dlpi_name, "libstdc++")) which = 1;
  if (which < 0) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)* ph = &info->dlpi_phdr[i];
    if (ph->p_type != PT_LOAD || !(ph->p_flags & PF_X)) continue;
    g_ranges[which][0] = info->dlpi_addr + ph->p_vaddr;
    g_ranges[which][1] = info->dlpi_addr + ph->p_vaddr + ph->p_memsz;
  }
  return 0;
}

static int fromOurCode(uintptr_t caller) {
  for (int i = 0; i < 2; ++i)
    if (caller >= g_ranges[i][0] && caller < g_ranges[i][1]) return 1;
  return 0;
}

static void countMalloc(void* caller) {
  if (!isMainThread() || g_frame >= kMaxFrames) return;
  if (g_inHook) ++g_frames[g_frame].hook;
  else if (fromOurCode((uintptr_t)caller)) ++g_frames[g_frame].mallocs;
  else ++g_frames[g_frame].other;
}

static void writeRecords(void) {
  const char* path = getenv("WP_FRAME_PROBE_OUT");
  if (!path) return;
  FILE* out = fopen(path, "w");
  if (!out) return;
  for (unsigned i = 0; i < g_frame && i < kMaxFrames; ++i)
    fprintf(out, "%u %u %u %u %u %llu %u %llu\n", i, g_frames[i].draws, g_frames[i].news, g_frames[i].mallocs,
            g_frames[i].other, (unsigned long long)g_frames[i].cpuNs, g_frames[i].hook,
            (unsigned long long)g_frames[i].presentedUs);
  fclose(out);
}

__attribute__((constructor)) static void start(void) {
  g_mainThread = pthread_self();
  g_haveMainThread = 1;
  dl_iterate_phdr(findRanges, NULL);
  g_frameStartNs = threadCpuNs();
  atexit(writeRecords);
}

void* malloc(size_t size) {
  countMalloc(__builtin_return_address(0));
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
  countMalloc(__builtin_return_address(0));
  return __libc_calloc(count, size);
}

void* realloc(void* p, size_t size) {
  countMalloc(__builtin_return_address(0));
  return __libc_realloc(p, size);
}

void free(void* p) { __libc_free(p); }

// operator new: every form ends here; counted, then served by malloc (not counted twice).
static void* countedNew(size_t size) {
  if (isMainThread() && g_frame < kMaxFrames) {
    if (g_inHook) ++g_frames[g_frame].hook;
    else ++g_frames[g_frame].news;
  }
  void* p = __libc_malloc(size ? size : 1);
  if (!p) abort();
  return p;
}
void* _Znwm(size_t size) { return countedNew(size); }
void* _Znam(size_t size) { return countedNew(size); }
void* _ZnwmRKSt9nothrow_t(size_t size, const void* tag) { (void)tag; return countedNew(size); }
void* _ZnamRKSt9nothrow_t(size_t size, const void* tag) { (void)tag; return countedNew(size); }
void _ZdlPv(void* p) { __libc_free(p); }
void _ZdaPv(void* p) { __libc_free(p); }
void _ZdlPvm(void* p, size_t size) { (void)size; __libc_free(p); }
void _ZdaPvm(void* p, size_t size) { (void)size; __libc_free(p); }

typedef void (*DrawElementsFn)(unsigned, int, unsigned, const void*);
typedef void (*DrawArraysFn)(unsigned, int, int);
typedef void (*SwapFn)(void*);
typedef uint64_t (*CounterFn)(void);
typedef int (*PollFn)(void*);

static void countDraw(void) {
  if (isMainThread() && g_frame < kMaxFrames) ++g_frames[g_frame].draws;
}

void glDrawElements(unsigned mode, int count, unsigned type, const void* indices) {
  static DrawElementsFn next;
  if (!next) next = (DrawElementsFn)nextSymbol("glDrawElements");
  countDraw();
  next(mode, count, type, indices);
}

void glDrawArrays(unsigned mode, int first, int count) {
  static DrawArraysFn next;
  if (!next) next = (DrawArraysFn)nextSymbol("glDrawArrays");
  countDraw();
  next(mode, first, count);
}

void SDL_GL_SwapWindow(void* window) {
  static SwapFn next;
  if (!next) next = (SwapFn)nextSymbol("SDL_GL_SwapWindow");
  next(window);
  if (!isMainThread()) return;
  const uint64_t now = threadCpuNs();
  struct timespec wall;
  clock_gettime(CLOCK_REALTIME, &wall);
  if (g_frame < kMaxFrames) {
    g_frames[g_frame].cpuNs = now - g_frameStartNs;
    g_frames[g_frame].presentedUs = (uint64_t)wall.tv_sec * 1000000u + (uint64_t)wall.tv_nsec / 1000u;
  }
  g_frameStartNs = now;
  ++g_frame;
  g_inHook = 1;
}

int SDL_PollEvent(void* event) {
  static PollFn next;
  if (!next) next = (PollFn)nextSymbol("SDL_PollEvent");
  if (isMainThread()) g_inHook = 0;
  return next(event);
}

uint64_t SDL_GetPerformanceCounter(void) {
  static CounterFn next;
  static int fixed = -1;
  if (!next) next = (CounterFn)nextSymbol("SDL_GetPerformanceCounter");
  if (fixed < 0) fixed = getenv("WP_FRAME_PROBE_FIXED_STEP") != NULL;
  if (!fixed) return next();
  static CounterFn frequency;
  if (!frequency) frequency = (CounterFn)nextSymbol("SDL_GetPerformanceFrequency");
  return (uint64_t)g_frame * (frequency() / 60u);
}
