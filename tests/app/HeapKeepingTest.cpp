// Freed memory stays with the game between frames instead of going back to
// the system, so the next frame does not fault in fresh pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/HeapKeeping.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define WRAITHLY_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WRAITHLY_OWN_ALLOCATOR 1
#endif
#endif

TEST(HeapKeeping, MemoryFreedAtTheTopOfTheHeapIsKept) {
#if !defined(__GLIBC__) || defined(WRAITHLY_OWN_ALLOCATOR)
    GTEST_SKIP() << "only the GNU C library's own allocator has the setting";
#else
    KeepFreedHeapMemory(GameHeapKeepBytes);
    // A frame's worth of the renderer's command blocks, freed together.
    std::vector<void*> blocks;
    for (int i = 0; i < 256; ++i) {
        void* p = std::malloc(64 * 1024);
        ASSERT_NE(p, nullptr);
        static_cast<char*>(p)[0] = 1;
        blocks.push_back(p);
    }
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) std::free(*it);
    // Left to itself the library would give all but 128 KB of it back.
    EXPECT_GE(mallinfo2().keepcost, size_t(4) * 1024 * 1024);
#endif
}
