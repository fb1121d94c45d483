#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <filesystem>

#include "support/GlTestContext.h"
#include "app/Commands.h"
#include "app/ScrollingPage.h"
#include "platform/ProgramDirectory.h"
#include "render/ProgramState.h"
#include "render/Shaders.h"

namespace fs = std::filesystem;

namespace {

// A page whose top quarter is red, the rest blue.
class ScrollingPageGl : public GlTest {
protected:
    fs::path dir = fs::temp_directory_path() / ("wraithly-page-gl-" + std::to_string(::getpid()));
    void SetUp() override {
        GlTest::SetUp();
        fs::create_directories(dir);
        for (const char* file : {"NormalFast.vsh", "NormalFast.fsh"})
            fs::copy_file(fs::path(WRAITHLY_SOURCE_DIR "/content/shaders") / file, dir / file);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 32, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        SDL_Rect top{0, 0, 8, 8};
        SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        IMG_SavePNG(s, (dir / "Page.png").string().c_str());
        SDL_FreeSurface(s);
        OverrideAssetDirectory(dir.string());
        ForgetShaderPrograms();
        ViewHalfWidth = ViewHalfHeight = 100.0;
        Pointer.pageScroll = 0.0;
    }
    void TearDown() override {
        DropPageTexture();
        Pointer.pageScroll = 0.0;
        fs::remove_all(dir);
    }
    std::array<int, 4> Frame() {
        glClear(GL_COLOR_BUFFER_BIT);
        ActiveProgramState = StateNone;
        DrawScrollingPage();
        return ReadPixel(32, 60);  // near the top of the view
    }
};

TEST_F(ScrollingPageGl, ShowsThePageFromItsTopAndScrollsDown) {
    // Page half-height 200: the view shows the top half, whose upper half
    // is red.
    PrepareScrollingPage("Page.png", 2.0, 5.0);
    EXPECT_TRUE(PixelNear(Frame(), {255, 0, 0, 255}));
    Pointer.pageScroll = 1000.0;  // far past the end: the bottom half shows
    PrepareScrollingPage("Page.png", 2.0, 5.0);
    EXPECT_TRUE(PixelNear(Frame(), {0, 0, 255, 255}));
}

TEST_F(ScrollingPageGl, AScreenSwitchDropsThePicture) {
    PrepareScrollingPage("Page.png", 2.0, 5.0);
    EXPECT_EQ(Frame()[3], 255);
    DropPageTexture();
    EXPECT_EQ(Frame()[3], 0) << "no page picture, nothing drawn";
    // The next visit loads it again.
    PrepareScrollingPage("Page.png", 2.0, 5.0);
    EXPECT_TRUE(PixelNear(Frame(), {255, 0, 0, 255}));
}

}  // namespace
