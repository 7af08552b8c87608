/*
 * Keeps two process-wide counters, one fed by the C allocation functions and one by operator new,
 * and passes each request on to glibc. The forms of operator new share one path to the memory and
 * differ only in how they report failure: the plain ones throw, the nothrow ones return null. A
 * benchmark reads the total before and after its work and subtracts.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
}

namespace {

std::atomic<uint64_t> g_nMallocs{0};
// Relaxed order is enough, since the counters guard no other data.
std::atomic<uint64_t> g_nNews{0};

void* CountedNew(std::size_t size, std::size_t alignment)
{
    g_nNews.fetch_add(1, std::memory_order_relaxed);
    // A zero-byte new must still return a non-null pointer, so it asks for one byte.
    if (size == 0) {
        size = 1;
    }
    // The forms without an alignment pass 0 and so take this branch.
    if (alignment <= alignof(std::max_align_t)) {
        return __libc_malloc(size);  // not through malloc: a new counts once
    }
    // The size is rounded up to a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64
    // = 128.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* NewOrThrow(std::size_t size, std::size_t alignment)
{
    if (void* p = CountedNew(size, alignment)) {
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace

uint64_t AllocationCount()
{
    return g_nMallocs.load(std::memory_order_relaxed) + g_nNews.load(std::memory_order_relaxed);
}

uint64_t OperatorNewCount()
{
    return g_nNews.load(std::memory_order_relaxed);
}

extern "C" {

void* malloc(size_t size)
{
    g_nMallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size)
{
    g_nMallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

// Each call counts as one request, even if the block is resized in place.
void* realloc(void* p, size_t size)
{
    g_nMallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}

}  // extern "C"

// The memory comes from the C library's allocator, so the library's operator delete (free) and
// its aligned form release it.
void* operator new(std::size_t size) { return NewOrThrow(size, 0); }
void* operator new[](std::size_t size) { return NewOrThrow(size, 0); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedNew(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedNew(size, 0); }
void* operator new(std::size_t size, std::align_val_t al) { return NewOrThrow(size, static_cast<std::size_t>(al)); }
void* operator new[](std::size_t size, std::align_val_t al) { return NewOrThrow(size, static_cast<std::size_t>(al)); }
void* operator new(std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept
{
    return CountedNew(size, static_cast<std::size_t>(al));
}
void* operator new[](std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept
{
    return CountedNew(size, static_cast<std::size_t>(al));
}
