// Mod thumbnails as the mods panel gets them: loaded once, tried again
// while missing; and the example mods' generated pictures.
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "support/GlTestContext.h"
#include "mods/Mods.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a scratch mod folder. The process id in its name keeps test programs running at
// the same time out of each other's files.
class ModThumbnailGl : public GlTest {
protected:
    fs::path folder = fs::temp_directory_path() / ("wraithly-mod-thumb-" + std::to_string(::getpid()));
    void SetUp() override {
        GlTest::SetUp();
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // ASSERT_EQ needs a function returning void, and a failed save ends only this helper, not the
    // test that called it.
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
    // Asked twice on purpose: the first miss must not be remembered as an answer, or the picture
    // written below would not be picked up.
    EXPECT_EQ(ModThumbnail(mod), 0u);
    EXPECT_EQ(ModThumbnail(mod), 0u);

    WritePicture(folder / "Thumbnail.png", 8);
    const unsigned texture = ModThumbnail(mod);
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(mod.thumbnail, texture);
    // With the file gone, only the remembered texture can give the same name again.
    fs::remove(folder / "Thumbnail.png");
    EXPECT_EQ(ModThumbnail(mod), texture) << "kept for the run once loaded";
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 8);
}

TEST_F(ModThumbnailGl, EveryExampleModHasASquarePictureWithSomethingInIt) {
    const fs::path source = WRAITHLY_SOURCE_DIR "/content/mods";
    const fs::path built = WRAITHLY_BUILD_DIR "/Mods";
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(source)) {
        const fs::path file = built / entry.path().filename() / "Thumbnail.png";
        // A mod counts as built once its ModData.json exists. The check does not look at the
        // thumbnail, so a built mod without one fails at the load below instead of being passed
        // over.
        if (!fs::exists(built / entry.path().filename() / "ModData.json")) continue;  // assets not generated here
        SDL_Surface* s = IMG_Load(file.string().c_str());
        ASSERT_NE(s, nullptr) << file << ": " << IMG_GetError();
        // Four bytes per pixel let each pixel be read as one uint32_t below, whatever format the
        // PNG had.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        EXPECT_EQ(rgba->w, rgba->h) << file;
        EXPECT_GE(rgba->w, 256) << file;
        // Not one flat colour: count the distinct pixels in the middle row.
        std::set<uint32_t> colours;
        // The pitch is in bytes, so the row offset is added to a byte pointer before the cast. A
        // picture 256 high is sampled at row 128.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + rgba->pitch * (rgba->h / 2));
        for (int x = 0; x < rgba->w; ++x) colours.insert(row[x]);
        EXPECT_GT(colours.size(), 20u) << file;
        SDL_FreeSurface(rgba);
        ++checked;
    }
    if (checked == 0) GTEST_SKIP() << "this build has no generated mods";
}
