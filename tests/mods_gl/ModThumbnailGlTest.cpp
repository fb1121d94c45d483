// Mod thumbnails as the mods panel gets them: loaded once, tried again
// while missing; and the example mods' generated pictures.
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "mods/Mods.h"
#include "support/GlTestContext.h"

namespace fs = std::filesystem;

namespace {

// Checks ModThumbnail with real PNG files and a real GL context, which GlTest provides. Tests put
// a Thumbnail.png into a temporary folder, point a ModRecord at it and call ModThumbnail
// repeatedly, since the panel asks again on every frame. A result of 0 means there is no texture.
// The example mods' pictures are instead read straight from the build directory with SDL_image.
class ModThumbnailGl : public GlTest {
protected:
    fs::path folder = fs::temp_directory_path() / ("wraithly-mod-thumb-" + std::to_string(::getpid()));
    void SetUp() override {
        // The override replaces the base version, so it has to be called here for the GL context
        // to exist before a texture is made.
        GlTest::SetUp();
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Writes a square of one opaque colour. A failed save ends only this helper, not the calling
    // test.
    void WritePicture(const fs::path& file, int side) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 90, 255));
        ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
        SDL_FreeSurface(s);
    }
};

}  // namespace

TEST_F(ModThumbnailGl, IsLoadedOnceAndTriedAgainWhileMissing) {
    ModRecord mod;
    mod.folder = folder.string();
    EXPECT_EQ(ModThumbnail(mod), 0u);
    // A missing file is not remembered as final: the picture written next must still be picked up
    // by the same record.
    EXPECT_EQ(ModThumbnail(mod), 0u);

    WritePicture(folder / "Thumbnail.png", 8);
    const unsigned texture = ModThumbnail(mod);
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(mod.thumbnail, texture);
    // With the file gone, the same texture number can only come from the record and not from a
    // second load.
    fs::remove(folder / "Thumbnail.png");
    EXPECT_EQ(ModThumbnail(mod), texture) << "kept for the run once loaded";
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    // Asks GL for the size of the uploaded image, which shows that the texture holds the 8 pixel
    // picture and is not just a reserved number.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 8);
}

TEST_F(ModThumbnailGl, EveryExampleModHasASquarePictureWithSomethingInIt) {
    const fs::path source = WRAITHLY_SOURCE_DIR "/content/mods";
    const fs::path built = WRAITHLY_BUILD_DIR "/Mods";
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(source)) {
        const fs::path file = built / entry.path().filename() / "Thumbnail.png";
        // The test is on ModData.json and not on the picture, so a generated mod that lacks its
        // thumbnail still fails below.
        if (!fs::exists(built / entry.path().filename() / "ModData.json")) continue;  // assets not generated here
        SDL_Surface* s = IMG_Load(file.string().c_str());
        ASSERT_NE(s, nullptr) << file << ": " << IMG_GetError();
        // Converting to four bytes a pixel makes it valid to read the row as 32-bit values,
        // whatever format the PNG had.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        EXPECT_EQ(rgba->w, rgba->h) << file;
        EXPECT_GE(rgba->w, 256) << file;
        // Not one flat colour: count the distinct pixels in the middle row.
        std::set<uint32_t> colours;
        // pitch counts bytes and may include padding, so the row is found on a byte pointer before
        // the cast. For a height of 256 this is row 128.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + rgba->pitch * (rgba->h / 2));
        for (int x = 0; x < rgba->w; ++x) colours.insert(row[x]);
        EXPECT_GT(colours.size(), 20u) << file;
        SDL_FreeSurface(rgba);
        ++checked;
    }
    // Reports a skip when nothing was looked at, so an empty run does not pass for a good one.
    if (checked == 0) GTEST_SKIP() << "this build has no generated mods";
}

TEST_F(ModThumbnailGl, APictureThatCannotBeShownIsReportedOnceAndAHugeOneIsNeverDecoded) {
    // Only the header of the big one exists: its size is refused before
    // any decoder gets to it.
    const unsigned char bigHeader[] = {0x89, 'P', 'N', 'G',  '\r', '\n', 0x1A, '\n', 0,    0, 0, 13, 'I', 'H', 'D',
                                       'R',  0,   0,   0x4E, 0x20, 0,    0,    0x4E, 0x20, 8, 6, 0,  0,   0};
    const struct {
        const char* what;
        // A std::string with an explicit length can carry the header's zero bytes, where a plain C
        // string would stop at the first.
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"a text file", "this is not a picture at all", "not a PNG"},
        {"20000 x 20000", std::string(reinterpret_cast<const char*>(bigHeader), sizeof bigHeader), "4096"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Overwrites the previous case's file; the unnamed stream has closed it before the first
        // request.
        std::ofstream(folder / "Thumbnail.png", std::ios::binary) << c.bytes;
        ModRecord mod;
        mod.folder = folder.string();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // Sixty requests on one record, as a panel left open would make, must together print a
        // single line.
        for (int frame = 0; frame < 60; ++frame) EXPECT_EQ(ModThumbnail(mod), 0u);
        // Both streams are joined, so the count holds whichever of them carries the message.
        const std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        size_t lines = 0;
        for (char ch : said) lines += ch == '\n';
        EXPECT_EQ(lines, 1u) << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    }
}
