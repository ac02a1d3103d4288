#include "core/HeapTuning.h"

#include <cstdlib> // says whether this is the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepPictureBuffersInProcess() {
#if defined(__GLIBC__)
    // The heap grows and shrinks in steps of 64 MB instead of page by page, and buffers up to a decoded
    // picture's size come from it (setting one value stops the library from moving the other itself).
    mallopt(M_TOP_PAD, 64 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
#endif
}
