#include "platform/HeapKeeping.h"

// Any C library header says which library this is.
#include <climits>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepFreedHeapMemory(long bytes) {
#if defined(__GLIBC__)
    if (bytes > 0) mallopt(M_TRIM_THRESHOLD, int(bytes > INT_MAX ? INT_MAX : bytes));
#else
    (void)bytes;
#endif
}
