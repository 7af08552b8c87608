#pragma once
// Heap requests of the whole process, for benchmarks that count allocations. Linking this library
// replaces the global operator new (every form) and malloc, calloc and realloc with counting ones
// that hand the work to the C library's allocator; free and operator delete stay the library's.
// Every heap request made by our code, the C++ library and the C libraries below them is counted
// once, on whichever thread it happens. glibc only (it forwards to __libc_malloc and friends).

#include <cstdint>

// operator new calls plus malloc, calloc and realloc calls so far.
uint64_t AllocationCount();
// The share of AllocationCount() that came through operator new.
uint64_t OperatorNewCount();
