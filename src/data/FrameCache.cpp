/*
 * Keeps an atlas's frame rectangles in a small binary file, so that the JSON description need not
 * be parsed at each load. LoadAtlasFramesCached ties it together: it tries the cache, falls back
 * to the description and then writes the cache again. Decoding checks the header, the lengths and
 * the values in that order and changes the caller's atlas only when they all pass. The atlas's own
 * width and height are not stored, so a cache hit keeps the caller's.
 */
#include <cmath>
#include <cstring>
#include <filesystem>

#include "app/Files.h"
#include "data/Atlas.h"
#include "platform/ProgramDirectory.h"
#include "platform/RegularFile.h"

namespace {
// A cache bigger than this is not one of ours (a thousand-frame atlas
// takes 32 KB).
constexpr size_t MaxFrameCacheBytes = 16u << 20;

// Lowest byte first, whatever the machine's byte order: 0x01020304 becomes 04 03 02 01.
void PutU32(std::vector<unsigned char>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

uint32_t GetU32(const unsigned char* bytes) {
    // The casts come before the shifts because a byte of 128 or more, promoted to int, would reach
    // the sign bit when shifted by 24.
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

void PutFloats(std::vector<unsigned char>& out, const std::vector<float>& values) {
    for (float value : values) {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        PutU32(out, bits);
    }
}

std::vector<float> GetFloats(const unsigned char* bytes, size_t count) {
    std::vector<float> values(count);
    for (size_t i = 0; i < count; ++i) {
        uint32_t bits = GetU32(bytes + 4 * i);
        std::memcpy(&values[i], &bits, 4);
    }
    return values;
}

uint32_t SizeField(float value) {
    if (!(value > 0)) return 0;  // also NaN
    // The float constant rounds up to 4294967296, so what passes is at most 4294967040 and the
    // cast below stays in range. Fractions are cut: 12.7 is stored as 12.
    if (value >= 4294967295.0f) return 4294967295u;
    return uint32_t(std::trunc(value));
}
}  // namespace

namespace {
// A description redrawn after its cache was written makes the cache stale.
bool CacheOlderThan(const std::string& cachePath, const std::string& descriptionPath) {
    std::error_code ec1, ec2;
    auto cacheTime = std::filesystem::last_write_time(cachePath, ec1);
    auto descriptionTime = std::filesystem::last_write_time(descriptionPath, ec2);
    // Equal times count as fresh. A time that cannot be read also answers false: a missing cache
    // is then noticed by the read itself, and a missing description does not rule out a cache.
    return !ec1 && !ec2 && descriptionTime > cacheTime;
}
}  // namespace

std::string FrameCacheName(const std::string& jsonName) { return jsonName + "f"; }

std::vector<unsigned char> EncodeFrameCache(const AtlasFrames& atlas) {
    std::vector<unsigned char> bytes;
    bytes.reserve(FrameCacheHeaderSize + 4 * (atlas.FrameRects.size() + atlas.SourceRects.size()));
    for (char c : FrameCacheMagic) bytes.push_back(static_cast<unsigned char>(c));
    PutU32(bytes, uint32_t(atlas.FrameRects.size() * 4));
    PutU32(bytes, uint32_t(atlas.SourceRects.size() * 4));
    PutU32(bytes, SizeField(atlas.UntrimmedWidth));
    PutU32(bytes, SizeField(atlas.UntrimmedHeight));
    PutFloats(bytes, atlas.FrameRects);
    PutFloats(bytes, atlas.SourceRects);
    return bytes;
}

FrameCacheResult DecodeFrameCache(const unsigned char* bytes, size_t length, AtlasFrames& atlas) {
    // The length test comes first, so memcmp does not read past the end of a short buffer.
    if (length < 8 || std::memcmp(bytes, FrameCacheMagic, 8) != 0) return FrameCacheResult::WrongHeader;
    if (length < FrameCacheHeaderSize) return FrameCacheResult::BadLengths;
    // 64 bits keep the sum below from wrapping: two lengths of 2147483648 would add up to 0 in 32
    // bits. One frame has a = b = 16, so its file is the header plus 32 bytes.
    uint64_t a = GetU32(bytes + 8), b = GetU32(bytes + 12);
    // Whole frames of four floats, the two arrays parallel, and exactly the
    // bytes the file holds: anything else was not written by us.
    if (a % 16 != 0 || a != b || FrameCacheHeaderSize + a + b != length) return FrameCacheResult::BadLengths;
    // Starts from the caller's atlas to keep the fields the file does not hold; FrameValuesFit
    // needs AtlasWidth and AtlasHeight from it.
    AtlasFrames decoded = atlas;
    decoded.UntrimmedWidth = float(GetU32(bytes + 16));
    decoded.UntrimmedHeight = float(GetU32(bytes + 20));
    decoded.FrameRects = GetFloats(bytes + FrameCacheHeaderSize, size_t(a / 4));
    decoded.SourceRects = GetFloats(bytes + FrameCacheHeaderSize + a, size_t(b / 4));
    if (!FrameValuesFit(decoded)) return FrameCacheResult::BadValues;
    atlas = std::move(decoded);
    return FrameCacheResult::Loaded;
}

bool FrameValuesFit(const AtlasFrames& atlas) {
    auto inSide = [](float v) { return std::isfinite(v) && v >= 0 && v <= MaxAtlasSide; };
    if (!inSide(atlas.UntrimmedWidth) || !inSide(atlas.UntrimmedHeight)) return false;
    const bool knowsTexture = atlas.AtlasWidth > 0 && atlas.AtlasHeight > 0;
    for (size_t i = 0; i + 3 < atlas.FrameRects.size(); i += 4) {
        const float* r = &atlas.FrameRects[i];
        for (int k = 0; k < 4; ++k)
            if (!inSide(r[k])) return false;
        // In a texture 256 wide, a frame at 200 that is 60 wide ends at 260 and is refused. While
        // the texture size is unknown, only the range of each number is checked.
        if (knowsTexture && (r[0] + r[2] > atlas.AtlasWidth || r[1] + r[3] > atlas.AtlasHeight)) return false;
    }
    for (float v : atlas.SourceRects)
        if (!inSide(v)) return false;
    return true;
}

std::string FrameCachePath(const std::string& jsonName) { return AssetDirectory() + FrameCacheName(jsonName); }

FrameCacheResult ReadFrameCacheFile(const std::string& path, AtlasFrames& atlas) {
    std::vector<unsigned char> bytes;
    switch (ReadRegularFile(path, MaxFrameCacheBytes, bytes)) {
        case FileReadResult::Read:
            return DecodeFrameCache(bytes.data(), bytes.size(), atlas);
        case FileReadResult::Missing:
            return FrameCacheResult::Missing;
        default:
            return FrameCacheResult::Unreadable;
    }
}

FrameCacheResult ReadFrameCache(const std::string& jsonName, AtlasFrames& atlas) {
    return ReadFrameCacheFile(FrameCachePath(jsonName), atlas);
}

bool WriteFrameCacheFile(const std::string& path, const AtlasFrames& atlas) {
    // An atlas without frames is not written, as LoadAtlasFramesCached would pass over such a
    // cache anyway.
    if (atlas.FrameRects.empty() || path.empty()) return false;
    std::vector<unsigned char> bytes = EncodeFrameCache(atlas);
    return WriteWholeFile(path, bytes.data(), bytes.size());
}

bool WriteFrameCache(const std::string& jsonName, const AtlasFrames& atlas) {
    if (atlas.FrameRects.empty()) return false;
    std::vector<unsigned char> bytes = EncodeFrameCache(atlas);
    return WriteAssetFile(FrameCacheName(jsonName), bytes.data(), bytes.size());
}

bool LoadAtlasFrames(const std::string& jsonName, const std::string& descriptionPath, AtlasFrames& atlas,
                     std::string& errorText) {
    return LoadAtlasFramesCached(FrameCachePath(jsonName), descriptionPath, atlas, errorText);
}

bool LoadAtlasFramesCached(const std::string& cachePath, const std::string& descriptionPath, AtlasFrames& atlas,
                           std::string& errorText) {
    AtlasFrames cached = atlas;
    if (!cachePath.empty() && !CacheOlderThan(cachePath, descriptionPath) &&
        ReadFrameCacheFile(cachePath, cached) == FrameCacheResult::Loaded && !cached.FrameRects.empty()) {
        atlas = std::move(cached);
        return true;
    }
    // No usable cache: the description is the truth; the cache is derived
    // from it and written again.
    if (!ParseAtlasDescription(descriptionPath, atlas, errorText)) return false;
    // A failed write does not fail the load: the atlas is already filled, and a later load can
    // parse the description again.
    WriteFrameCacheFile(cachePath, atlas);
    return true;
}
