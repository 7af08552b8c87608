// Preloaded (LD_PRELOAD) into a program by idle_cost.sh: counts presented frames (returns of
// SDL_GL_SwapWindow) and, between the frames named by WP_PRESENT_FROM and WP_PRESENT_TO, the whole
// process's CPU time (every thread: the GL rasteriser's too) and the wall-clock time. Writes
// "frames cpu_ns wall_ns" to the file named by WP_PRESENT_OUT when frame WP_PRESENT_TO is presented.
#define _GNU_SOURCE
#include "support/NextSymbol.h"
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef void (*SwapFn)(void*);

static uint64_t clockNs(clockid_t clock)
{
    struct timespec ts;
    clock_gettime(clock, &ts);
    return (uint64_t)ts.tv_sec * 1000000000u + (uint64_t)ts.tv_nsec;
}

static long envNumber(const char* name, long fallback)
{
    const char* value = getenv(name);
    return value ? atol(value) : fallback;
}

void SDL_GL_SwapWindow(void* window)
{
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
        if (!out)
            return;
        fprintf(out, "%ld %llu %llu\n", to - from, (unsigned long long)(clockNs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart),
                (unsigned long long)(clockNs(CLOCK_MONOTONIC) - wallStart));
        fclose(out);
    }
}
