#include <gtest/gtest.h>

#include <cmath>

#include "FontFixture.h"
#include "platform/ProgramDirectory.h"
#include "text/BitmapFont.h"
#include "text/TextMesh.h"

namespace fs = std::filesystem;

namespace {

// The fixture font: 32-pixel cells, 16 a row, 'A' 10 wide, 'B' 20, space 8,
// everything else 16. At S = 8 a glyph advances 2.5, 5, 2 and 4 units.
struct TextLayout : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("wraithly-layout-" + std::to_string(::getpid()));
    void SetUp() override {
        // The asset directory stays empty: the font comes from beside it.
        fs::create_directories(dir / "assets");
        OverrideAssetDirectory((dir / "assets").string());
        ForgetFont();
        ASSERT_TRUE(LoadFont(WriteFontFile(dir, MakeFontBytes())));
    }
    void TearDown() override {
        ForgetFont();
        fs::remove_all(dir);
    }

    static TextMesh Mesh(const std::string& text, float x = 0, float y = 0, float size = 8, float wrap = 80) {
        TextMesh m;
        m.x = x;
        m.y = y;
        m.size = size;
        m.wrapWidth = wrap;
        SetText(m, text);
        return m;
    }
};

// Left x and bottom y of glyph g.
float GlyphX(const TextMesh& m, int g) { return m.vertices[size_t(g) * 24]; }
float GlyphY(const TextMesh& m, int g) { return m.vertices[size_t(g) * 24 + 1]; }
int Glyphs(const TextMesh& m) { return m.vertexCount / 6; }

TEST_F(TextLayout, EmptyTextMakesNoVertices) {
    using Layout = void (*)(TextMesh&);
    const Layout layouts[] = {LayoutTextRightMiddle, LayoutTextRight, LayoutTextWrappedCentred,
                              LayoutTextWrapped,     LayoutTextLeft,  LayoutTextCentred};
    for (Layout layout : layouts) {
        TextMesh m = Mesh("", 12, 34);
        layout(m);
        EXPECT_EQ(m.vertexCount, 0);
        EXPECT_TRUE(m.vertices.empty());
        EXPECT_FALSE(m.dirty);
        // The bounds collapse onto the anchor instead of holding garbage,
        // so an empty label cannot be hit anywhere else.
        EXPECT_NEAR(m.bounds.left, 12.0, 1e-9);
        EXPECT_NEAR(m.bounds.right, 12.0, 1e-9);
        EXPECT_LT(std::abs(m.bounds.top - 34.0), 5.0);
    }
}

TEST_F(TextLayout, GlyphQuadAndTextureCell) {
    TextMesh m = Mesh("A", 3, 4);
    LayoutTextLeft(m);
    ASSERT_EQ(m.vertexCount, 6);
    // 'A' = 65: row 4, column 1 of 16; cells are 1/16 of the picture.
    const float c = 1.0f / 16.0f;
    const float uL = c, uR = c + 0.99f * c, vT = 4 * c, vB = 5 * c;
    const float expected[24] = {3, 4,  uL, vB, 11, 4, uR, vB, 11, 12, uR, vT,
                                3, 12, uL, vT, 3,  4, uL, vB, 11, 12, uR, vT};
    for (int i = 0; i < 24; ++i) EXPECT_FLOAT_EQ(m.vertices[size_t(i)], expected[i]) << "float " << i;
    EXPECT_DOUBLE_EQ(m.bounds.left, 3.0);
    EXPECT_DOUBLE_EQ(m.bounds.right, 11.0);
    EXPECT_DOUBLE_EQ(m.bounds.bottom, 4.0);
    EXPECT_DOUBLE_EQ(m.bounds.top, 12.0);
}

TEST_F(TextLayout, SingleLineAlignments) {
    struct Case {
        const char* name;
        void (*layout)(TextMesh&);
        float firstX, secondX, bottom;
    };
    // "AB" at x = 50, y = 20, S = 8: advances 2.5 + 5 = 7.5.
    const Case cases[] = {
        {"left", LayoutTextLeft, 50.0f, 52.5f, 20.0f},
        {"right", LayoutTextRight, 42.5f, 45.0f, 20.0f},
        {"right middle", LayoutTextRightMiddle, 42.5f, 45.0f, 16.0f},
        {"centred", LayoutTextCentred, 46.25f, 48.75f, 20.0f},
    };
    for (const Case& c : cases) {
        TextMesh m = Mesh("AB", 50, 20);
        c.layout(m);
        ASSERT_EQ(Glyphs(m), 2) << c.name;
        EXPECT_FLOAT_EQ(GlyphX(m, 0), c.firstX) << c.name;
        EXPECT_FLOAT_EQ(GlyphX(m, 1), c.secondX) << c.name;
        EXPECT_FLOAT_EQ(GlyphY(m, 0), c.bottom) << c.name;
        EXPECT_DOUBLE_EQ(m.bounds.left, c.firstX) << c.name;
        EXPECT_DOUBLE_EQ(m.bounds.right, c.secondX + 8.0) << c.name;
        EXPECT_DOUBLE_EQ(m.bounds.top, c.bottom + 8.0) << c.name;
    }
}

TEST_F(TextLayout, LineOffsetLowersAndIsKept) {
    TextMesh m = Mesh("AB", 0, 20);
    m.lineOffset = -6;
    LayoutTextWrapped(m);
    EXPECT_FLOAT_EQ(GlyphY(m, 0), 14.0f);
    EXPECT_FLOAT_EQ(m.lineOffset, -6.0f);
    EXPECT_FLOAT_EQ(m.x, 0.0f);
}

TEST_F(TextLayout, WordWrapMovesTheWordAndLeavesTheSpace) {
    // Wrap 20: "AAA" (7.5) + space (2) fit; "BBB" would reach past 20.
    TextMesh m = Mesh("AAA BBB", 0, 0, 8, 20);
    LayoutTextWrapped(m);
    ASSERT_EQ(Glyphs(m), 7);
    EXPECT_FLOAT_EQ(GlyphX(m, 3), 7.5f) << "the space stays at the end of the first line";
    EXPECT_FLOAT_EQ(GlyphY(m, 3), 0.0f);
    for (int g = 4; g < 7; ++g) EXPECT_FLOAT_EQ(GlyphY(m, g), -8.0f) << "glyph " << g;
    EXPECT_FLOAT_EQ(GlyphX(m, 4), 0.0f);
    EXPECT_FLOAT_EQ(GlyphX(m, 6), 10.0f);
    EXPECT_TRUE(m.paragraphOffsets.empty()) << "a wrapped line is not a paragraph";
}

TEST_F(TextLayout, WordLongerThanTheWrapWidthOverflowsItsOwnLine) {
    // Ten 'B's need 50 units; the wrap width is 20.
    TextMesh m = Mesh("A BBBBBBBBBB AA", 0, 0, 8, 20);
    LayoutTextWrapped(m);
    ASSERT_EQ(Glyphs(m), 15);
    EXPECT_FLOAT_EQ(GlyphY(m, 0), 0.0f);
    for (int g = 2; g < 12; ++g) EXPECT_FLOAT_EQ(GlyphY(m, g), -8.0f) << "the long word is not split";
    EXPECT_FLOAT_EQ(GlyphX(m, 11), 45.0f);
    EXPECT_FLOAT_EQ(GlyphY(m, 13), -16.0f) << "the next word goes on below";
    EXPECT_FLOAT_EQ(GlyphX(m, 13), 0.0f);

    // A text that begins with such a word keeps it on the first line (and
    // the layout ends).
    TextMesh first = Mesh("BBBBBBBBBB AA", 0, 0, 8, 20);
    LayoutTextWrappedCentred(first);
    ASSERT_EQ(Glyphs(first), 13);
    EXPECT_FLOAT_EQ(GlyphY(first, 9), GlyphY(first, 0));
    EXPECT_FLOAT_EQ(GlyphY(first, 12), GlyphY(first, 0) - 8.0f);
}

TEST_F(TextLayout, NewlineAndTabInTheWrappedLayouts) {
    struct Case {
        const char* name;
        const char* text;
        void (*layout)(TextMesh&);
        int glyphs;
        float secondLetterDrop;  // how far below the first letter the last one sits
        std::vector<float> paragraphs;
    };
    const Case cases[] = {
        {"newline, wrapped", "A\nB", LayoutTextWrapped, 2, 16.0f, {16.0f}},
        {"newline, centred", "A\nB", LayoutTextWrappedCentred, 2, 16.0f, {16.0f}},
        {"tab, centred", "A\tB", LayoutTextWrappedCentred, 2, 8.0f, {}},
        {"tab, wrapped (an ordinary glyph)", "A\tB", LayoutTextWrapped, 3, 0.0f, {}},
        {"two paragraphs", "A\nA\nB", LayoutTextWrapped, 3, 32.0f, {16.0f, 32.0f}},
        {"a wrapped line inside a paragraph", "A\nAAA BBB\nB", LayoutTextWrapped, 9, 40.0f, {16.0f, 40.0f}},
    };
    for (const Case& c : cases) {
        TextMesh m = Mesh(c.text, 0, 100, 8, 20);
        c.layout(m);
        ASSERT_EQ(Glyphs(m), c.glyphs) << c.name;
        EXPECT_FLOAT_EQ(GlyphY(m, 0) - GlyphY(m, c.glyphs - 1), c.secondLetterDrop) << c.name;
        EXPECT_EQ(m.paragraphOffsets, c.paragraphs) << c.name;
    }
}

TEST_F(TextLayout, WrappedCentredBlockIsCentredOnX) {
    TextMesh m = Mesh("AAA BBB", 100, 50, 8, 20);
    LayoutTextWrappedCentred(m);
    // Lines: "AAA " from 100 to 115.5 (last quad 107.5 + 8) and "BBB" from
    // 100 to 118; the block is 18 wide and moves left by 9, and down by 4.
    EXPECT_DOUBLE_EQ(m.bounds.left, 91.0);
    EXPECT_DOUBLE_EQ(m.bounds.right, 109.0);
    EXPECT_DOUBLE_EQ(m.bounds.top, 54.0);
    EXPECT_DOUBLE_EQ(m.bounds.bottom, 38.0);
    EXPECT_FLOAT_EQ(GlyphX(m, 0), 91.0f);
    EXPECT_FLOAT_EQ(GlyphY(m, 0), 46.0f);
}

TEST_F(TextLayout, WrappedCentredBlockCountsTheGlyphsAWrapMoved) {
    TextMesh m = Mesh("AAA BB", 100, 50, 8, 20);
    LayoutTextWrappedCentred(m);
    // The first B is laid at 109.5 (quad to 117.5) before the second one
    // sends the word down a line; its corners still count, so the block is
    // 17.5 wide where the glyphs that stay only reach 115.5.
    ASSERT_EQ(Glyphs(m), 6);
    EXPECT_DOUBLE_EQ(m.bounds.left, 91.25);
    EXPECT_DOUBLE_EQ(m.bounds.right, 108.75);
    EXPECT_DOUBLE_EQ(m.bounds.top, 54.0);
    EXPECT_DOUBLE_EQ(m.bounds.bottom, 38.0);
    EXPECT_FLOAT_EQ(GlyphX(m, 0), 91.25f);
}

TEST_F(TextLayout, RebuildsOnlyWhenAskedTo) {
    TextMesh m = Mesh("A\nB");
    LayoutTextWrapped(m);
    const std::vector<float> before = m.vertices;
    m.x = 40;  // a moved origin alone does not lay out again
    LayoutTextWrapped(m);
    EXPECT_EQ(m.vertices, before);
    SetText(m, "A\nB");  // the same text is no change
    LayoutTextWrapped(m);
    EXPECT_EQ(m.vertices, before);

    m.rebuildRequest = true;
    LayoutTextWrapped(m);
    EXPECT_FLOAT_EQ(GlyphX(m, 0), 40.0f);
    EXPECT_FALSE(m.rebuildRequest);
    EXPECT_EQ(m.paragraphOffsets.size(), 1u) << "a rebuild must not add the paragraphs again";
    EXPECT_TRUE(m.uploadPending);

    SetText(m, "B");
    EXPECT_TRUE(m.dirty);
    LayoutTextLeft(m);
    EXPECT_EQ(Glyphs(m), 1);
}

TEST_F(TextLayout, WithoutAFontTheMeshWaits) {
    ForgetFont();
    // The asset directory has no font: nothing is laid out and the mesh
    // stays dirty until a font arrives.
    TextMesh m = Mesh("AB");
    LayoutTextLeft(m);
    EXPECT_EQ(m.vertexCount, 0);
    EXPECT_TRUE(m.dirty);
    ASSERT_TRUE(LoadFont(WriteFontFile(dir, MakeFontBytes())));
    LayoutTextLeft(m);
    EXPECT_EQ(m.vertexCount, 12);
}

TEST_F(TextLayout, CopiesOwnNoGlObjects) {
    TextMesh m = Mesh("AB");
    LayoutTextLeft(m);
    m.vertexArray = 7;  // as if drawn once
    m.vertexBuffer = 8;
    TextMesh copy = m;
    EXPECT_EQ(copy.vertexArray, 0u);
    EXPECT_EQ(copy.vertices, m.vertices);
    EXPECT_TRUE(copy.uploadPending);
    TextMesh moved = std::move(m);
    EXPECT_EQ(moved.vertexArray, 7u);
    EXPECT_EQ(m.vertexArray, 0u);
    moved.vertexArray = moved.vertexBuffer = 0;  // no GL here to hand them back to
}

}  // namespace

namespace {

TEST(FontCodes, Utf8BecomesLatin1) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"Boo!", "Boo!"},
        {"caf\xC3\xA9", "caf\xE9"},    // UTF-8 é
        {"caf\xE9 ok", "caf\xE9 ok"},  // already Latin-1
        {"\xC3", "\xC3"},              // cut short: kept as a byte
        {"\xC0\x80", "\xC0\x80"},      // overlong: not UTF-8
        {"it\xE2\x80\x99s", "it's"},   // right single quote
        {"\xE2\x80\x9Chi\xE2\x80\x9D", "\"hi\""},
        {"wait\xE2\x80\xA6", "wait..."},
        {"\xF0\x9F\x91\xBB!", "?!"},  // a ghost emoji is not in the font
    };
    for (const Case& c : cases) EXPECT_EQ(FontCodes(c.in), std::string(c.out)) << c.in;
}

TEST_F(TextLayout, Utf8LetterIsOneGlyph) {
    TextMesh m = Mesh("\xC3\xA9");
    LayoutTextLeft(m);
    ASSERT_EQ(Glyphs(m), 1);
    // 0xE9 = row 14, column 9 of 16.
    EXPECT_FLOAT_EQ(m.vertices[2], 9.0f / 16.0f);
    EXPECT_FLOAT_EQ(m.vertices[3], 15.0f / 16.0f);
}

}  // namespace
