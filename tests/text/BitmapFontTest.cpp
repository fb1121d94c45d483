/*
 * Tests the font reader on bytes in memory and the font loader on files in a temporary directory.
 * MakeFontBytes builds a valid font from default fields, and a test alters fields to get a broken
 * one. ReadFont fills the font it is given and names the problem, while LoadFont and
 * EnsureFontLoaded work on the global Font, FontLoaded and FontGeneration. That state outlives a
 * test, so the loading tests call ForgetFont before and after.
 */
#include <gtest/gtest.h>

#include "FontFixture.h"
#include "app/Files.h"
#include "platform/ProblemBox.h"
#include "platform/ProgramDirectory.h"
#include "text/BitmapFont.h"
#include "text/TextMesh.h"

namespace fs = std::filesystem;

namespace {

TEST(FontReader, RefusesWhatIsNotAFont) {
    struct Case {
        const char* name;
        FontFileFields fields;
        FontProblem problem;
    };
    // Starts from a valid font and applies one change, so a refusal can only come from what the
    // case names.
    auto with = [](auto change) {
        FontFileFields s;
        change(s);
        return s;
    };
    // The overflowing case multiplies to 2^60, whose low 32 bits are zero. MakeFontBytes adds no
    // picture for it, so a product cut to 32 bits would match the file and let it pass. The 24 and
    // 32 bit cases pass because their pictures grow with the depth.
    const Case cases[] = {
        {"valid", {}, FontProblem::None},
        {"first identifier byte", with([](FontFileFields& s) { s.id0 = 0xBE; }), FontProblem::WrongIdentifier},
        {"second identifier byte", with([](FontFileFields& s) { s.id1 = 0x00; }), FontProblem::WrongIdentifier},
        {"one byte too many", with([](FontFileFields& s) { s.extraBytes = 1; }), FontProblem::WrongSize},
        {"one byte short", with([](FontFileFields& s) { s.extraBytes = -1; }), FontProblem::WrongSize},
        {"16 bits a pixel", with([](FontFileFields& s) { s.bits = 16; }), FontProblem::WrongBitDepth},
        {"negative width", with([](FontFileFields& s) { s.width = -512; }), FontProblem::WrongSize},
        {"overflowing size", with([](FontFileFields& s) { s.width = s.height = 0x40000000; }), FontProblem::WrongSize},
        {"zero cell width", with([](FontFileFields& s) { s.cellWidth = 0; }), FontProblem::BadCells},
        {"cell wider than the picture", with([](FontFileFields& s) { s.cellWidth = 513; }), FontProblem::BadCells},
        {"24 bits", with([](FontFileFields& s) { s.bits = 24; }), FontProblem::None},
        {"32 bits", with([](FontFileFields& s) { s.bits = 32; }), FontProblem::None},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = MakeFontBytes(c.fields);
        BitmapFont font;
        EXPECT_EQ(ReadFont(bytes.data(), bytes.size(), font), c.problem) << c.name;
    }
    // Shorter than the header, and nothing at all.
    std::vector<uint8_t> bytes = MakeFontBytes();
    BitmapFont font;
    // The header takes 2 + 16 + 2 + 256 = 276 bytes: identifier, four sizes, depth and base, and
    // the widths. 275 is therefore one byte short.
    EXPECT_EQ(ReadFont(bytes.data(), 275, font), FontProblem::Unreadable);
    EXPECT_EQ(ReadFont(nullptr, 0, font), FontProblem::Unreadable);
    EXPECT_EQ(font.cellWidth, 0) << "a refused file leaves the font untouched";
}

TEST(FontReader, KeepsTheCellGeometry) {
    FontFileFields s;
    s.width = 512;
    s.height = 256;
    s.cellWidth = 32;
    s.cellHeight = 16;
    s.base = 32;
    std::vector<uint8_t> bytes = MakeFontBytes(s);
    BitmapFont font;
    ASSERT_EQ(ReadFont(bytes.data(), bytes.size(), font), FontProblem::None);
    // 512 / 32 gives 16 columns, and 256 / 16 gives 16 rows, so a cell is 1/16 of the picture both
    // ways.
    EXPECT_EQ(font.columns, 16);
    EXPECT_EQ(font.baseCharacter, 32);
    // Widths are indexed by the character code itself, so a base of 32 does not shift them.
    EXPECT_EQ(font.widths['A'], 10);
    EXPECT_EQ(font.widths['B'], 20);
    EXPECT_FLOAT_EQ(font.uPerCell, 1.0f / 16.0f);
    EXPECT_FLOAT_EQ(font.vPerCell, 1.0f / 16.0f);
    EXPECT_EQ(font.pixels.size(), 512u * 256u);
}

struct FontLoading : ::testing::Test {
    // The process id keeps test programs that run at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("wraithly-font-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        OverrideAssetDirectory(dir.string());
        ForgetFont();
    }
    void TearDown() override {
        ForgetFont();
        fs::remove_all(dir);
    }
};

TEST_F(FontLoading, RefusedFileLeavesTheFontUnloaded) {
    EXPECT_FALSE(LoadFont((dir / "absent.bff").string()));
    FontFileFields bad;
    bad.bits = 16;
    // A refused file must not stand in the way of a later one: the good file still loads, and the
    // width of 'B' shows that its contents reached Font.
    EXPECT_FALSE(LoadFont(WriteFontFile(dir, MakeFontBytes(bad), "bad.bff")));
    EXPECT_FALSE(FontLoaded);
    EXPECT_TRUE(LoadFont(WriteFontFile(dir, MakeFontBytes(), "good.bff")));
    EXPECT_TRUE(FontLoaded);
    EXPECT_EQ(Font.widths['B'], 20);
}

TEST_F(FontLoading, LoadedOncePerRunNotOncePerMesh) {
    // No font yet: the player hears of it once, later layouts stay quiet
    // and do not read the unchanged directory again.
    int shown = ProblemsShown();
    // ProblemsShown is a running count that other tests may have raised, so only the difference
    // from its starting value matters.
    EXPECT_FALSE(EnsureFontLoaded());
    EXPECT_EQ(ProblemsShown(), shown + 1);
    EXPECT_FALSE(EnsureFontLoaded());
    EXPECT_EQ(ProblemsShown(), shown + 1);

    // A broken file is refused, and not read again until it changes.
    FontFileFields bad;
    // The extra byte also makes this file differ in size from the good one that replaces it under
    // the same name.
    bad.extraBytes = 1;
    WriteFontFile(dir, MakeFontBytes(bad));
    EXPECT_FALSE(EnsureFontLoaded());
    WriteFontFile(dir, MakeFontBytes());
    ASSERT_TRUE(EnsureFontLoaded());
    // An unchanged generation at the end shows that no layout loaded the font again, which
    // FontLoaded alone could not tell.
    int generation = FontGeneration;

    // Making text meshes and laying them out never loads the font again.
    for (int i = 0; i < 3; ++i) {
        TextMesh mesh;
        mesh.size = 8.0f;
        SetText(mesh, "12");
        LayoutTextCentred(mesh);
        // Two glyphs of six vertices each, so the layout really ran with the loaded font.
        EXPECT_EQ(mesh.vertexCount, 12);
    }
    EXPECT_TRUE(FontLoaded);
    EXPECT_EQ(FontGeneration, generation);
}

}  // namespace
