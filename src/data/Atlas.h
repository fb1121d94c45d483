#pragma once
// Atlas textures hold many animation frames side by side; a JSON
// description names each frame's rectangle. Parsed frames are kept as two
// parallel float arrays, four floats a frame, and cached in a small binary
// file so later starts skip the JSON parse.
#include <cstdint>
#include <string>
#include <vector>

// One frame, in pixels of the atlas (origin top left) and of the untrimmed
// picture it was cut from.
struct AtlasFrame {
    float FrameX = 0, FrameY = 0, FrameW = 1, FrameH = 1;
    float SourceX = 0, SourceY = 0, SourceW = 0, SourceH = 0;
};

// The atlas fields every animated sprite type and every door type carries.
struct AtlasFrames {
    float AtlasWidth = 0, AtlasHeight = 0;          // pixels of the texture
    float UntrimmedWidth = 0, UntrimmedHeight = 0;  // the frames' common uncut size
    bool Rotated = false, Trimmed = false;
    std::vector<float> FrameRects;   // x, y, w, h per frame
    std::vector<float> SourceRects;  // x, y, w, h per frame

    int FrameCount() const { return int(FrameRects.size() / 4); }
    bool HasFrame(int n) const;
};

// Frame n of the atlas. A frame that does not exist reads as the rectangle
// (0, 0, 1, 1) at source (0, 0), so a bad frame number draws a speck
// instead of reading past the arrays.
AtlasFrame FrameAt(const AtlasFrames& atlas, int n);

// Entry i of a Frames list, or the fallback when the list is too short.
int FrameNumber(const std::vector<int>& frames, int i, int fallback = 0);

// Parses an atlas description file into the atlas fields. On failure the
// arrays are left as they were and errorText holds the JSON reader's text.
bool ParseAtlasDescription(const std::string& path, AtlasFrames& atlas, std::string& errorText);
// The same, from text already in memory (tests, fuzzing).
bool ParseAtlasText(const std::string& text, AtlasFrames& atlas, std::string& errorText);

// ---- the frame cache ("HEAD2080", little-endian, no padding) ----

inline constexpr char FrameCacheMagic[8] = {'H', 'E', 'A', 'D', '2', '0', '8', '0'};
inline constexpr size_t FrameCacheHeaderSize = 24;

// The cache of description "Foo.json" is "Foo.jsonf" in the asset directory.
std::string FrameCacheName(const std::string& jsonName);

// The cache bytes for an atlas.
std::vector<unsigned char> EncodeFrameCache(const AtlasFrames& atlas);

enum class FrameCacheResult {
    Loaded,       // frames taken from the cache
    Missing,      // no cache yet: a first start, nothing to report
    Unreadable,   // the file exists but could not be read
    WrongHeader,  // not one of our caches
    BadLengths,   // lengths that do not fit the file or are not whole frames
    BadValues,    // numbers that are not finite or lie outside the texture
};

// No atlas texture, and no untrimmed picture, is wider or taller than this.
inline constexpr float MaxAtlasSide = 16384.0f;

// Whether every number of the atlas is one a drawing can use: finite, not
// negative, no larger than MaxAtlasSide, and, when the texture's size is
// known (AtlasWidth and AtlasHeight above 0), every frame inside it.
bool FrameValuesFit(const AtlasFrames& atlas);

// Decodes cache bytes. Only a Loaded result touches the atlas (arrays and
// untrimmed size); anything else leaves it unchanged so the description is
// parsed instead and the cache rewritten. The frames are checked against
// the texture size the atlas already holds (FrameValuesFit).
FrameCacheResult DecodeFrameCache(const unsigned char* bytes, size_t length, AtlasFrames& atlas);

// Reads the cache file of a description from the asset directory. A missing
// or broken cache is derived data, not a fault: no problem box is shown.
FrameCacheResult ReadFrameCache(const std::string& jsonName, AtlasFrames& atlas);
// Writes the cache when the atlas has frames; false when nothing was
// written (no frames, or the asset directory is not writable).
bool WriteFrameCache(const std::string& jsonName, const AtlasFrames& atlas);

// Cache first, description second, then the cache is (re)written from what
// was parsed. A cache older than its description is stale and ignored.
// False only when the description itself (at descriptionPath) could not be
// parsed; errorText then holds the reader's message.
bool LoadAtlasFrames(const std::string& jsonName, const std::string& descriptionPath, AtlasFrames& atlas,
                     std::string& errorText);

// The same with the cache at a path of the caller's choosing (a mod keeps
// its caches in its own folder); an empty path reads and writes no cache.
bool LoadAtlasFramesCached(const std::string& cachePath, const std::string& descriptionPath, AtlasFrames& atlas,
                           std::string& errorText);
// The cache file at a full path, read and written like the ones above.
FrameCacheResult ReadFrameCacheFile(const std::string& path, AtlasFrames& atlas);
bool WriteFrameCacheFile(const std::string& path, const AtlasFrames& atlas);

// ---- frame quads ----

struct QuadCorner {
    float x, y;  // world units, relative to the drawable's centre
    float u, v;  // texture coordinates
};

// A frame as a quad of half-extents (halfWidth, halfHeight): corners in the
// order (left, top), (left, bottom), (right, top), (right, bottom). A
// trimmed frame covers only the part of the rectangle where its pixels lie.
struct FrameQuadResult {
    float uLeft = 0, uRight = 1, vTop = 0, vBottom = 1;
    float left = -1, right = 1, top = 1, bottom = -1;
    QuadCorner corners[4];
};

FrameQuadResult AtlasFrameQuad(const AtlasFrames& atlas, int n, double halfWidth, double halfHeight);

struct DoorType;
// A door's frame n; n = -1 is its resting frame (the third Frames entry).
// A door that does not animate shows its whole texture on (-1..1, -1..1).
FrameQuadResult FrameQuad(const DoorType& door, int n);
