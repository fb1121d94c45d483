// Atlas descriptions come from the asset folder and from mods. Whatever the
// text, the reader must not read out of bounds; what it accepts must be
// whole frames with a source rectangle for each, and must survive the trip
// through the frame cache unchanged when its numbers are usable, since later
// starts read only the cache.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/Atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    AtlasFrames atlas;
    std::string errorText;
    if (!ParseAtlasText(text, atlas, errorText)) {
        if (errorText.empty()) std::abort();
        if (!atlas.FrameRects.empty() || !atlas.SourceRects.empty()) std::abort();
        return 0;
    }
    if (atlas.FrameRects.size() % 4 != 0 || atlas.SourceRects.size() != atlas.FrameRects.size()) std::abort();

    // Any frame number, in range or not, gives a rectangle without touching
    // memory outside the arrays.
    for (int n : {-1, 0, atlas.FrameCount() - 1, atlas.FrameCount(), 1 << 30}) {
        AtlasFrame frame = FrameAt(atlas, n);
        if (!atlas.HasFrame(n) && (frame.FrameW != 1 || frame.FrameH != 1)) std::abort();
        (void)AtlasFrameQuad(atlas, n, 1.0, 1.0);
    }

    // A description whose numbers no drawing can use writes a cache that
    // the next start refuses (and rebuilds); every other one comes back.
    const std::vector<unsigned char> bytes = EncodeFrameCache(atlas);
    AtlasFrames cached;
    const FrameCacheResult result = DecodeFrameCache(bytes.data(), bytes.size(), cached);
    if (!FrameValuesFit(atlas)) {
        if (result != FrameCacheResult::Loaded && result != FrameCacheResult::BadValues) std::abort();
        return 0;
    }
    if (result != FrameCacheResult::Loaded) std::abort();
    if (cached.FrameRects.size() != atlas.FrameRects.size()) std::abort();
    if (!atlas.FrameRects.empty() &&
        (std::memcmp(cached.FrameRects.data(), atlas.FrameRects.data(), 4 * atlas.FrameRects.size()) != 0 ||
        std::memcmp(cached.SourceRects.data(), atlas.SourceRects.data(), 4 * atlas.SourceRects.size()) != 0))
        std::abort();
    return 0;
}
