// HugePageHeap: asks for the process's heap to be backed by transparent huge pages, where the system
// grants them on request (Linux's "madvise" mode, the usual default). Start-up touches tens of
// megabytes of fresh memory on the main thread (the GL driver's shader compiler and its first
// programs, the texture storage the sheets are copied into, the frame's own texture), and in small
// pages every 4 KB of it is one page fault: about a third of the time from loading the driver to
// the first frame. In huge pages that memory faults in 2 MB at a time.
//
// Large blocks are then served from the heap rather than from mappings of their own, and the heap
// keeps what it has grown to: the process holds some megabytes more than it would. Does nothing
// under a sanitiser, whose allocator is another, and outside glibc. Main thread, before the
// driver loads; later calls do nothing.
#pragma once

namespace eng {

void backHeapWithHugePages();

}  // namespace eng
