/*
 * Checks how a JSON sprite-sheet description becomes frame arrays, how those arrays become the
 * texture and corner coordinates of a door quad, and how a binary .jsonf cache beside the
 * description stands in for parsing. The early tests work on values in memory. The cache tests
 * write real files into the fixture's asset directory and compare them byte for byte. The loading
 * tests then join both halves: a usable cache that is not older than the description is read, and
 * otherwise the description is parsed and the cache written again. A refused input must leave the
 * caller's atlas untouched, which is why many cases fill it with marker values first.
 */
#include <cmath>
#include <cstring>
#include <limits>

#include "DataFixture.h"
#include "data/Atlas.h"
#include "platform/ProblemBox.h"

namespace {
// Builds one frame entry in which w and h appear twice, as the rectangle in the sheet and as the
// size inside the untrimmed picture, so trimming moves a frame but does not scale it. The fixed
// text and ten integers fit well within the 512 bytes; a longer template would be cut off by
// snprintf and give broken JSON.
std::string FrameJson(int x, int y, int w, int h, int sx, int sy, int uw, int uh) {
    char text[512];
    std::snprintf(text, sizeof text,
                  R"({"frame": {"x": %d, "y": %d, "w": %d, "h": %d}, "rotated": false, "trimmed": true,
                      "spriteSourceSize": {"x": %d, "y": %d, "w": %d, "h": %d}, "sourceSize": {"w": %d, "h": %d}})",
                  x, y, w, h, sx, sy, w, h, uw, uh);
    return text;
}

// The third frame has its own untrimmed size, 14 x 26 against 12 x 24, so a test can tell which
// frame's size the atlas keeps.
const std::string ThreeFrames = R"({"frames": {"a.png": )" + FrameJson(0, 0, 10, 20, 1, 2, 12, 24) + R"(, "b.png": )" +
                                FrameJson(10, 0, 11, 21, 0, 0, 12, 24) + R"(, "c.png": )" +
                                FrameJson(21, 0, 9, 19, 3, 4, 14, 26) +
                                R"(}, "meta": {"app": "ours", "size": {"w": 64, "h": 32}}})";

// A file that cannot be opened gives an empty vector rather than an error, so callers compare the
// size or the content afterwards.
std::vector<unsigned char> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

TEST_F(DataTest, ADescriptionFillsTheParallelFrameArraysInOrder) {
    AtlasFrames atlas;
    std::string error;
    ASSERT_TRUE(ParseAtlasText(ThreeFrames, atlas, error)) << error;
    // Four floats per frame, x, y, width and height, make 12 for three frames. Frame i starts at 4
    // * i, so the last one is read from element 8.
    ASSERT_EQ(atlas.FrameRects.size(), 12u);
    ASSERT_EQ(atlas.SourceRects.size(), 12u);
    EXPECT_EQ(std::vector<float>(atlas.FrameRects.begin() + 8, atlas.FrameRects.end()),
              (std::vector<float>{21, 0, 9, 19}));
    EXPECT_EQ(std::vector<float>(atlas.SourceRects.begin() + 8, atlas.SourceRects.end()),
              (std::vector<float>{3, 4, 9, 19}));
    EXPECT_EQ(atlas.FrameCount(), 3);
    EXPECT_EQ(atlas.AtlasWidth, 64.0f);
    EXPECT_EQ(atlas.AtlasHeight, 32.0f);
    EXPECT_EQ(atlas.UntrimmedWidth, 14.0f);  // the last frame's
    EXPECT_EQ(atlas.UntrimmedHeight, 26.0f);
    EXPECT_TRUE(atlas.Trimmed);
    EXPECT_FALSE(atlas.Rotated);

    // A frame past the end reads as a 1 x 1 speck at the origin.
    AtlasFrame missing = FrameAt(atlas, 3);
    EXPECT_EQ(missing.FrameW, 1.0f);
    EXPECT_EQ(missing.FrameX, 0.0f);
    EXPECT_EQ(FrameAt(atlas, -5).FrameH, 1.0f);
    EXPECT_EQ(FrameAt(atlas, 1).FrameX, 10.0f);
}

// The text stops inside the first frame, so the parse fails after it has begun. The marker
// rectangle shows that nothing half-read reaches the atlas.
TEST_F(DataTest, ABrokenDescriptionKeepsTheArraysItHad) {
    AtlasFrames atlas;
    atlas.FrameRects = {1, 2, 3, 4};
    std::string error;
    EXPECT_FALSE(ParseAtlasText(R"({"frames": {"a": )", atlas, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(atlas.FrameRects, (std::vector<float>{1, 2, 3, 4}));
}

// The 100 x 100 sheet holds a 30 x 40 frame at (10, 20), so u runs from 10/100 to 40/100 and v
// from 20/100 to 60/100. The untrimmed picture is 50 wide and spans -1 to 1, so the source offset
// 5 puts the left edge at -1 + 2 * 5/50 = -0.8 and the right at -1 + 2 * 35/50 = 0.4. The height
// is not trimmed, so top and bottom stay at 1 and -1.
TEST_F(DataTest, FrameQuadMatchesTheWorkedExample) {
    DoorType door;
    door.Animates = true;
    door.Width = 1;
    door.Height = 1;
    door.Frames = {0, 0, 0, 0};
    std::string error;
    ASSERT_TRUE(ParseAtlasText(
        R"({"meta": {"size": {"w": 100, "h": 100}}, "frames": {"f": )" + FrameJson(10, 20, 30, 40, 5, 0, 50, 40) + "}}",
        door.Atlas, error));
    FrameQuadResult q = FrameQuad(door, 0);
    EXPECT_FLOAT_EQ(q.uLeft, 0.1f);
    EXPECT_FLOAT_EQ(q.uRight, 0.4f);
    EXPECT_FLOAT_EQ(q.vTop, 0.2f);
    EXPECT_FLOAT_EQ(q.vBottom, 0.6f);
    EXPECT_FLOAT_EQ(q.left, -0.8f);
    EXPECT_FLOAT_EQ(q.right, 0.4f);
    EXPECT_FLOAT_EQ(q.top, 1.0f);
    EXPECT_FLOAT_EQ(q.bottom, -1.0f);
    // Corner order: (left, top), (left, bottom), (right, top), (right, bottom).
    const float expected[4][4] = {
        {-0.8f, 1, 0.1f, 0.2f}, {-0.8f, -1, 0.1f, 0.6f}, {0.4f, 1, 0.4f, 0.2f}, {0.4f, -1, 0.4f, 0.6f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(q.corners[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(q.corners[i].y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(q.corners[i].u, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(q.corners[i].v, expected[i][3]) << i;
    }
    // -1 is the frame named by the third Frames entry; a frame the atlas
    // does not have uses the 1 x 1 rectangle instead of reading past it.
    door.Frames = {0, 0, 7, 7};
    // The atlas holds frame 0 alone, so frame 7 falls back to the speck at the origin, and 1/100
    // gives 0.01 on both axes.
    FrameQuadResult resting = FrameQuad(door, -1);
    EXPECT_FLOAT_EQ(resting.uRight, 0.01f);
    EXPECT_FLOAT_EQ(resting.vBottom, 0.01f);

    // Without animation the atlas is ignored, although it is still filled in: the quad takes the
    // whole texture and the full -1 to 1 square.
    door.Animates = false;
    FrameQuadResult whole = FrameQuad(door, 0);
    EXPECT_EQ(whole.uLeft, 0.0f);
    EXPECT_EQ(whole.vBottom, 1.0f);
    EXPECT_EQ(whole.left, -1.0f);
    EXPECT_EQ(whole.top, 1.0f);
}

// Sheet size and untrimmed size are both divisors in the quad's arithmetic, so a zero in either
// could otherwise send infinity or NaN to the corners.
TEST_F(DataTest, FrameQuadOfABrokenAtlasStaysFinite) {
    AtlasFrames empty;  // no size, no untrimmed size, no frames
    FrameQuadResult q = AtlasFrameQuad(empty, 0, 10, 10);
    for (float value : {q.uLeft, q.uRight, q.vTop, q.vBottom, q.left, q.right, q.top, q.bottom})
        EXPECT_TRUE(std::isfinite(value));
}

TEST_F(DataTest, ACacheIsWrittenByteExactAndReadBackBitForBit) {
    AtlasFrames atlas;
    // Awkward floats, all of them numbers a texture can hold.
    atlas.FrameRects = {0.1f, 1e-30f, -0.0f, 4095.75f, 5, 6, 7, 8};
    atlas.SourceRects = {1, 2, 3, 4, 0.3f, 0.7f, 11, 13};
    // The header stores the untrimmed size as whole numbers, so 64.9 is cut to 64, both in the
    // bytes and in the atlas read back.
    atlas.UntrimmedWidth = 64.9f;
    atlas.UntrimmedHeight = 96;
    ASSERT_TRUE(WriteFrameCache("Atlas_Test.json", atlas));

    std::vector<unsigned char> bytes = ReadBytes(assets / "Atlas_Test.jsonf");
    // The header is 24 bytes: eight of magic, two array lengths and the two untrimmed sizes, four
    // bytes each. Eight floats per array add 32 bytes twice, 88 in total.
    ASSERT_EQ(bytes.size(), 24u + 32 + 32);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "HEAD2080");
    // The first two numbers are lengths in bytes, not in floats or frames. All four are
    // little-endian.
    const unsigned char lengths[] = {32, 0, 0, 0, 32, 0, 0, 0, 64, 0, 0, 0, 96, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(bytes.data() + 8, lengths, sizeof lengths));
    const unsigned char firstFloat[] = {0xCD, 0xCC, 0xCC, 0x3D};  // 0.1f, little-endian
    EXPECT_EQ(0, std::memcmp(bytes.data() + 24, firstFloat, 4));

    AtlasFrames back;
    ASSERT_EQ(ReadFrameCache("Atlas_Test.json", back), FrameCacheResult::Loaded);
    ASSERT_EQ(back.FrameRects.size(), atlas.FrameRects.size());
    // Bytes are compared because == treats -0.0f and 0.0f as equal and would miss a lost sign.
    EXPECT_EQ(0, std::memcmp(back.FrameRects.data(), atlas.FrameRects.data(), 32));
    EXPECT_EQ(0, std::memcmp(back.SourceRects.data(), atlas.SourceRects.data(), 32));
    EXPECT_EQ(back.UntrimmedWidth, 64.0f);
    EXPECT_EQ(back.UntrimmedHeight, 96.0f);
    // Encoding the result again gives the same file, so the fraction is lost once and a cache does
    // not drift through repeated loads and saves.
    EXPECT_EQ(EncodeFrameCache(back), bytes);
}

TEST_F(DataTest, CachesThatAreNotOursAreRefusedAndLeaveTheAtlasAlone) {
    AtlasFrames good;
    good.FrameRects = {1, 2, 3, 4};
    good.SourceRects = {5, 6, 7, 8};
    std::vector<unsigned char> valid = EncodeFrameCache(good);
    // Overwrites one little-endian header field in a copy of the valid cache: offset 8 is the
    // length of the frame array, 12 that of the source array.
    auto withLength = [&](int offset, uint32_t value) {
        std::vector<unsigned char> bytes = valid;
        for (int i = 0; i < 4; ++i) bytes[size_t(offset + i)] = static_cast<unsigned char>(value >> (8 * i));
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        FrameCacheResult result;
    };
    std::vector<unsigned char> wrongMagic = valid;
    wrongMagic[0] = 'X';
    // The valid cache is 24 + 16 + 16 = 56 bytes. Twenty bytes still hold the whole magic, so that
    // case is judged by its lengths and not its header. The huge length is a multiple of 16, and
    // 0xFFFFFFF0 + 16 + 24 wraps to 24 in 32 bits, so a check that added in that width would let
    // it through.
    const Case cases[] = {
        {"empty file", {}, FrameCacheResult::WrongHeader},
        {"wrong magic", wrongMagic, FrameCacheResult::WrongHeader},
        {"header cut short", std::vector<unsigned char>(valid.begin(), valid.begin() + 20),
         FrameCacheResult::BadLengths},
        {"arrays cut short", std::vector<unsigned char>(valid.begin(), valid.end() - 1), FrameCacheResult::BadLengths},
        {"length past the end", withLength(8, 0xFFFFFFF0u), FrameCacheResult::BadLengths},
        {"half a frame", withLength(8, 8), FrameCacheResult::BadLengths},
        {"arrays of different lengths", withLength(12, 0), FrameCacheResult::BadLengths},
    };
    for (const Case& c : cases) {
        AtlasFrames atlas;
        atlas.FrameRects = {9, 9, 9, 9};
        EXPECT_EQ(DecodeFrameCache(c.bytes.data(), c.bytes.size(), atlas), c.result) << c.what;
        EXPECT_EQ(atlas.FrameRects, (std::vector<float>{9, 9, 9, 9})) << c.what;
    }
    AtlasFrames atlas;
    EXPECT_EQ(DecodeFrameCache(valid.data(), valid.size(), atlas), FrameCacheResult::Loaded);
}

TEST_F(DataTest, MissingCorruptAndStaleCachesAreRebuiltFromTheDescriptionWithoutAProblem) {
    std::string description = Write("Atlas_Door.json", ThreeFrames);
    int before = ProblemsShown();

    // First start: no cache yet. Parsed, and the cache written.
    AtlasFrames first;
    std::string error;
    ASSERT_TRUE(LoadAtlasFrames("Atlas_Door.json", description, first, error)) << error;
    EXPECT_EQ(first.FrameCount(), 3);
    std::vector<unsigned char> written = ReadBytes(assets / "Atlas_Door.jsonf");
    EXPECT_EQ(written, EncodeFrameCache(first));

    // A corrupt cache is replaced by a good one, silently.
    for (const std::string& junk :
         {std::string("HEAD2080 but nothing else"), std::string("GIF89a....."), std::string()}) {
        Write("Atlas_Door.jsonf", junk);
        AtlasFrames again;
        ASSERT_TRUE(LoadAtlasFrames("Atlas_Door.json", description, again, error));
        EXPECT_EQ(again.FrameRects, first.FrameRects);
        EXPECT_EQ(ReadBytes(assets / "Atlas_Door.jsonf"), written);
    }

    // A later start reads the cache: the description is not consulted.
    std::string moved = description + ".moved";
    // With the description out of the way a parse could not succeed, so success here proves that
    // the cache was used.
    fs::rename(description, moved);
    AtlasFrames cached;
    ASSERT_TRUE(LoadAtlasFrames("Atlas_Door.json", description, cached, error));
    EXPECT_EQ(cached.FrameRects, first.FrameRects);
    fs::rename(moved, description);

    // A description redrawn after the cache was written wins over it.
    Write("Atlas_Door.json", R"({"frames": {"only": )" + FrameJson(1, 2, 3, 4, 0, 0, 3, 4) + "}}");
    // The time is set by hand because two quick writes may get the same stamp, and the description
    // has to be plainly newer than the cache.
    fs::last_write_time(description, fs::last_write_time(assets / "Atlas_Door.jsonf") + std::chrono::seconds(5));
    AtlasFrames redrawn;
    ASSERT_TRUE(LoadAtlasFrames("Atlas_Door.json", description, redrawn, error));
    EXPECT_EQ(redrawn.FrameRects, (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(ProblemsShown(), before);
}

// No frames is a successful load and not an error, but there is nothing worth caching: the writer
// returns false and leaves no file behind.
TEST_F(DataTest, AnEmptyFramesObjectGivesNoFramesAndNoCache) {
    std::string description = Write("Atlas_Empty.json", R"({"frames": {}, "meta": {"size": {"w": 8, "h": 8}}})");
    AtlasFrames atlas;
    std::string error;
    ASSERT_TRUE(LoadAtlasFrames("Atlas_Empty.json", description, atlas, error));
    EXPECT_EQ(atlas.FrameCount(), 0);
    EXPECT_FALSE(fs::exists(assets / "Atlas_Empty.jsonf"));
    EXPECT_FALSE(WriteFrameCache("Atlas_Empty.json", atlas));
}

TEST_F(DataTest, ACacheWithNumbersNoDrawingCanUseIsRebuiltFromTheDescription) {
    // A well-formed cache (right header, right lengths) whose numbers would
    // draw nothing: each is refused and leaves the atlas alone.
    AtlasFrames good;
    good.AtlasWidth = 64;
    good.AtlasHeight = 32;
    good.FrameRects = {0, 0, 10, 20};
    good.SourceRects = {1, 2, 10, 20};
    good.UntrimmedWidth = 12;
    good.UntrimmedHeight = 24;
    const std::vector<unsigned char> valid = EncodeFrameCache(good);
    // With one frame the floats sit at fixed places: frame x, y, width and height at 24, 28, 32
    // and 36, and the source rectangle at 40, 44, 48 and 52.
    auto withFloat = [&](size_t offset, float value) {
        std::vector<unsigned char> bytes = valid;
        std::memcpy(bytes.data() + offset, &value, 4);
        return bytes;
    };
    auto withSize = [&](size_t offset, uint32_t value) {
        std::vector<unsigned char> bytes = valid;
        for (int i = 0; i < 4; ++i) bytes[offset + size_t(i)] = static_cast<unsigned char>(value >> (8 * i));
        return bytes;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"frame x NaN", withFloat(24, std::nanf(""))},
        {"frame width infinite", withFloat(32, inf)},
        {"frame width huge", withFloat(32, 1e30f)},
        {"frame x negative", withFloat(24, -5)},
        {"frame past the texture's right edge", withFloat(24, 60)},
        {"frame past the texture's bottom", withFloat(36, 33)},
        {"source x NaN", withFloat(40, std::nanf(""))},
        {"source height huge", withFloat(52, 3e38f)},
        {"untrimmed width four billion", withSize(16, 4000000000u)},
    };
    for (const auto& c : cases) {
        AtlasFrames atlas;
        // The cache does not carry the sheet's size, so the caller sets it before decoding.
        // Against 64 x 32, x = 60 with width 10 ends at 70, and height 33 from y = 0 ends one past
        // the bottom. The values 1e30 and 3e38 are finite, so a test for infinity alone would not
        // catch them.
        atlas.AtlasWidth = 64;
        atlas.AtlasHeight = 32;
        atlas.FrameRects = {9, 9, 9, 9};
        EXPECT_NE(DecodeFrameCache(c.bytes.data(), c.bytes.size(), atlas), FrameCacheResult::Loaded) << c.what;
        EXPECT_EQ(atlas.FrameRects, (std::vector<float>{9, 9, 9, 9})) << c.what;
    }
    // The unpatched bytes load into an atlas of the same size, so each refusal above comes from
    // the one value that was changed.
    AtlasFrames fits;
    fits.AtlasWidth = 64;
    fits.AtlasHeight = 32;
    EXPECT_EQ(DecodeFrameCache(valid.data(), valid.size(), fits), FrameCacheResult::Loaded);

    // On a start, such a cache gives way to the description, which writes
    // a sound one in its place.
    std::string description = Write("Atlas_Ghost.json", ThreeFrames);
    Write("Atlas_Ghost.jsonf", std::string(cases[0].bytes.begin(), cases[0].bytes.end()));
    // Making the cache newer rules out its age as the reason for the rebuild; what remains is the
    // NaN inside it.
    fs::last_write_time(assets / "Atlas_Ghost.jsonf", fs::last_write_time(description) + std::chrono::seconds(5));
    AtlasFrames loaded;
    loaded.AtlasWidth = 64;
    loaded.AtlasHeight = 32;
    std::string error;
    ASSERT_TRUE(LoadAtlasFrames("Atlas_Ghost.json", description, loaded, error)) << error;
    EXPECT_EQ(loaded.FrameCount(), 3);
    EXPECT_EQ(std::vector<float>(loaded.FrameRects.begin(), loaded.FrameRects.begin() + 4),
              (std::vector<float>{0, 0, 10, 20}));
    EXPECT_EQ(ReadBytes(assets / "Atlas_Ghost.jsonf"), EncodeFrameCache(loaded));
}
