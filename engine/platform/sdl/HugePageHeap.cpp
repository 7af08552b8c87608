#include "engine/platform/sdl/HugePageHeap.h"

#include <cstdint>
#include <cstdlib>  // (defines __GLIBC__ under glibc)

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define WP_HUGE_PAGE_HEAP 1
#endif

namespace eng {

#ifdef WP_HUGE_PAGE_HEAP
namespace {

constexpr int kMiB = 1 << 20;
constexpr int kLargestFromHeap = 32 * kMiB;   // glibc's upper limit for the mapping threshold
constexpr int kKeptHeap = 256 * kMiB;         // free space at the heap's top returned only beyond this
constexpr int kAdvisedHeap = 128 * kMiB;      // the part of the heap asked to be in huge pages
constexpr int kDefaultTopPad = 128 * 1024;    // glibc's own

void advise() {
  // Blocks up to 32 MB (a sheet's texture storage is 4 MB) come from the heap, which is not trimmed
  // back below what the advice covers.
  mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);
  mallopt(M_TRIM_THRESHOLD, kKeptHeap);
  // Grow the heap once by the advised size, advise it, and hand it back to the allocator.
  mallopt(M_TOP_PAD, kAdvisedHeap);
  void* block = std::malloc(16 * kMiB);
  mallopt(M_TOP_PAD, kDefaultTopPad);
  if (!block) return;
  const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
  const uintptr_t from = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
  const uintptr_t to = reinterpret_cast<uintptr_t>(sbrk(0)) & ~(page - 1);
  // (The block lies in the heap below its end unless the heap could not grow.)
  if (to > from && to - from <= uintptr_t(kAdvisedHeap) + 16 * kMiB)
    madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
  std::free(block);
}

}  // namespace
#endif

void backHeapWithHugePages() {
#ifdef WP_HUGE_PAGE_HEAP
  static const bool done = (advise(), true);
  (void)done;
#endif
}

}  // namespace eng
