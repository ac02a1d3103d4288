#include "core/HeapTuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepPictureBuffersInProcess() {
#if defined(__GLIBC__)
    // Fixed limits also stop the library from adjusting them itself.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
}
