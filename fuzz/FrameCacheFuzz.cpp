// Frame caches ("HEAD2080") sit in the asset folder where anything may have
// overwritten them. Refused bytes leave the atlas alone; accepted bytes are
// whole parallel frames, and writing them again gives back the same lengths
// and the same frame bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "data/Atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AtlasFrames atlas;
    atlas.UntrimmedWidth = 7;
    atlas.FrameRects = {1, 2, 3, 4};
    atlas.SourceRects = {5, 6, 7, 8};
    const FrameCacheResult result = DecodeFrameCache(data, size, atlas);
    if (result != FrameCacheResult::Loaded) {
        if (atlas.UntrimmedWidth != 7 || atlas.FrameRects != std::vector<float>{1, 2, 3, 4} ||
            atlas.SourceRects != std::vector<float>{5, 6, 7, 8})
            std::abort();
        return 0;
    }
    if (atlas.FrameRects.size() % 4 != 0 || atlas.FrameRects.size() != atlas.SourceRects.size()) std::abort();
    for (int n : {-1, 0, atlas.FrameCount() - 1, atlas.FrameCount()}) (void)AtlasFrameQuad(atlas, n, 2.0, 3.0);

    // The untrimmed size goes through a float and may round; the rest is
    // copied byte for byte.
    const std::vector<unsigned char> again = EncodeFrameCache(atlas);
    if (again.size() != size || std::memcmp(again.data(), data, 16) != 0 ||
        std::memcmp(again.data() + FrameCacheHeaderSize, data + FrameCacheHeaderSize, size - FrameCacheHeaderSize) != 0)
        std::abort();
    return 0;
}
