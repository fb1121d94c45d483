// The menu's, the credits' and the lost game's pictures are let go while a
// game is played and come back, decoded on the worker, as they were drawn
// before: the same screens to the pixel. Unreadable ones are said once and
// left out, and nothing waits for them.
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

#include "app/Commands.h"
#include "app/Files.h"
#include "app/LoopState.h"
#include "app/ScrollingPage.h"
#include "app/View.h"
#include "platform/ProgramDirectory.h"
#include "render/PictureDecodeAhead.h"
#include "render/ProgramState.h"
#include "render/ScreenPictures.h"
#include "render/Shaders.h"
#include "render/Texture.h"
#include "support/GlTestContext.h"
#include "support/StandInFifo.h"
#include "ui/Interface.h"
#include "ui/Menu.h"
#include "ui/ScreenPictureNeeds.h"

namespace fs = std::filesystem;

namespace {

constexpr int Side = 256;  // pixels of the square target; 200 units across

std::vector<ScreenPictureName> Needs(int mode, bool lost = false) {
    return ScreenPicturesNeeded(mode, PanelRoot, lost, ModeHelp);
}

class ScreenPicturesGl : public GlTest {
protected:
    // A folder for each test: a picture found unreadable is not read again
    // from where it was for the rest of the run.
    fs::path dir = fs::temp_directory_path() / ("wraithly-screens-gl-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    RenderTarget target;

    // A picture of its own for every file: colours and see-through varying
    // across it, so a picture swapped, shifted or wrapped otherwise shows.
    void Picture(const std::string& file, int w, int h, int seed, Uint32 format = SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        const int bytes = s->format->BytesPerPixel;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * bytes;
                p[0] = Uint8(seed * 37 + x * 5);
                p[1] = Uint8(seed * 11 + y * 7);
                p[2] = Uint8((x ^ y) * 3 + seed);
                if (bytes == 4) p[3] = Uint8(128 + ((x + y + seed) % 128));
            }
        ASSERT_EQ(IMG_SavePNG(s, (dir / file).string().c_str()), 0);
        SDL_FreeSurface(s);
    }

    static void ForgetEveryPicture() {
        KeepScreenPictures({});
        KeepScreenPictures({});
        StopDecodingAhead();
    }

    void SetUp() override {
        GlTest::SetUp();
        fs::create_directories(dir);
        for (const auto& entry : fs::directory_iterator(WRAITHLY_SOURCE_DIR "/content/shaders"))
            fs::copy_file(entry.path(), dir / entry.path().filename());
        int seed = 1;
        for (const ScreenPictureName& name : Needs(ModeMainMenu)) Picture(name.file, 40 + seed, 30 + 2 * seed, seed++);
        Picture(GameOverPictureName.file, 64, 64, seed++);
        Picture(HelpPageFile, 32, 64, seed++);
        // The credits go up in several bands, from rows the image library
        // pads (three bytes a pixel, 1,023 across).
        Picture(CreditsPageFile, 1023, 900, seed++, SDL_PIXELFORMAT_RGB24);
        Picture("OptionButton.png", 16, 16, seed++);  // the interface's own, on the menu's first panel
        OverrideAssetDirectory(dir.string());
        ForgetShaderPrograms();
        ForgetEveryPicture();
        ViewHalfWidth = ViewHalfHeight = 100.0;
        Pointer.pageScroll = 0.0;
        ASSERT_TRUE(CreateRenderTarget(target, Side, Side));
        glViewport(0, 0, Side, Side);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        MenuPanel = PanelRoot;
        GameLost = false;
        SetScreenPicturesMayWait(true);  // as on the loading screen
    }

    void TearDown() override {
        DropPageTexture();
        ForgetEveryPicture();
        SetScreenPicturesMayWait(true);
        DestroyRenderTarget(target);
        GameLost = false;
        ScreenMode = ModeIntroVideo;
        fs::remove_all(dir);
    }

    // The screen as the game draws it, read back.
    std::vector<unsigned char> Draw(int mode) {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glClear(GL_COLOR_BUFFER_BIT);
        ActiveProgramState = StateNone;
        ScreenMode = mode;
        if (mode == ModeCredits) {
            PrepareScrollingPage(CreditsPageFile, 2.9345703125, 5.0);
            DrawScrollingPage();
        } else {
            UpdateInterface();
            DrawInterface();
        }
        return ReadRenderTarget(target);
    }

    // The lost game's screen with its picture risen into the middle.
    std::vector<unsigned char> DrawLost() {
        GameLost = true;
        ScreenTicks = 0;
        Draw(ModeGhost);  // the rise starts here if the picture is in
        ScreenTicks = 150;
        return Draw(ModeGhost);
    }

    // Passes of the game's loop until every picture the screen needs is in.
    static bool KeepUntilIn(const std::vector<ScreenPictureName>& needed) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            KeepScreenPictures(needed);
            bool all = true;
            for (const ScreenPictureName& name : needed) all = all && ScreenPictureIn(name);
            if (all) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // A texture's level 0 and its wrap modes.
    static std::vector<int> Texture(unsigned texture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        int w = 0, h = 0, s = 0, t = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &s);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &t);
        std::vector<unsigned char> bytes(size_t(w) * size_t(h) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        std::vector<int> all = {w, h, s, t};
        all.insert(all.end(), bytes.begin(), bytes.end());
        return all;
    }

    static size_t Differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        if (a.size() != b.size()) return std::max(a.size(), b.size());
        size_t n = 0;
        for (size_t i = 0; i < a.size(); i += 4) n += std::memcmp(&a[i], &b[i], 4) != 0;
        return n;
    }
};

}  // namespace

TEST_F(ScreenPicturesGl, LetGoWhileAGameIsPlayedAndBackPixelForPixel) {
    // The screens as the first start shows them, every picture read on the spot.
    const std::vector<unsigned char> menu = Draw(ModeMainMenu);
    const std::vector<unsigned char> credits = Draw(ModeCredits);
    ScreenPicture(GameOverPictureName);
    const std::vector<unsigned char> lost = DrawLost();
    GameLost = false;
    std::vector<ScreenPictureName> all = Needs(ModeMainMenu);
    all.push_back(GameOverPictureName);
    std::map<std::string, unsigned> names;
    for (const ScreenPictureName& name : all) {
        names[name.file] = ScreenPicture(name);  // those of the other panels too
        ASSERT_NE(names[name.file], 0u) << name.file;
    }
    ASSERT_GT(ScreenPictureBytesHeld(), 0u);

    // A game begins: the screen switch, then the game's passes.
    ScreenMode = ModeGhost;
    DropPageTexture();
    SetScreenPicturesMayWait(false);
    KeepScreenPictures(Needs(ModeGhost));
    KeepScreenPictures(Needs(ModeGhost));
    EXPECT_EQ(ScreenPictureBytesHeld(), 0u);
    for (const auto& [file, name] : names) {
        EXPECT_EQ(glIsTexture(name), GL_FALSE) << file << " is still held";
        EXPECT_FALSE(ScreenPictureIn({file.c_str(), false, true})) << file;
    }

    // Back to the menu: the first pass waits for nothing and draws none of
    // them, nor anything in their place.
    KeepScreenPictures(Needs(ModeMainMenu));
    const ScreenPictureName ghost{"GHOSTLoadScreen.png", false, true};
    EXPECT_EQ(ScreenPicture(ghost), 0u);
    const std::vector<unsigned char> early = Draw(ModeMainMenu);
    const size_t ghostPixel = (size_t(Side / 2) * Side + size_t(Side / 4)) * 4;  // amid the ghost, left of the centre
    EXPECT_EQ(early[ghostPixel + 3], 0) << "something drawn where the picture is not in yet";
    EXPECT_GT(Differing(early, menu), 1000u);

    ASSERT_TRUE(KeepUntilIn(Needs(ModeMainMenu)));
    EXPECT_EQ(Differing(Draw(ModeMainMenu), menu), 0u);
    // Each as the interface reads its pictures (the pages as a screen
    // image, whose wrap GL leaves at repeating).
    for (const ScreenPictureName& name : Needs(ModeMainMenu)) {
        int w = 0, h = 0;
        const unsigned read = name.placeholder ? LoadTexture(AssetPath(name.file), name.repeat, w, h)
                                               : LoadScreenImage(AssetPath(name.file), w, h);
        EXPECT_TRUE(Texture(HeldScreenPicture(name)) == Texture(read)) << name.file;
        glDeleteTextures(1, &read);
    }
    ScreenMode = ModeCredits;
    ASSERT_TRUE(KeepUntilIn(Needs(ModeCredits)));
    EXPECT_EQ(Differing(Draw(ModeCredits), credits), 0u);

    // A game lost: its picture waits below the view until it is in.
    ScreenMode = ModeGhost;
    KeepScreenPictures(Needs(ModeGhost));
    KeepScreenPictures(Needs(ModeGhost));
    ASSERT_FALSE(ScreenPictureIn(GameOverPictureName));
    GameLost = true;
    ScreenTicks = 0;
    KeepScreenPictures(Needs(ModeGhost, true));
    Draw(ModeGhost);
    ASSERT_TRUE(KeepUntilIn(Needs(ModeGhost, true)));
    // However long that took, its first frame has it just below the view,
    // and it rises from there.
    ScreenTicks = 150;
    const std::vector<unsigned char> first = Draw(ModeGhost);
    EXPECT_EQ(Differing(first, std::vector<unsigned char>(first.size(), 0)), 0u) << "it rose unseen";
    ScreenTicks = 200;
    EXPECT_GT(Differing(Draw(ModeGhost), first), 1000u) << "it does not rise";
    ScreenTicks = 300;
    EXPECT_EQ(Differing(Draw(ModeGhost), lost), 0u);
}

TEST_F(ScreenPicturesGl, AnUnreadablePictureIsSaidOnceAndLeftOut) {
    fs::remove(dir / "Triangle.png");
    fs::remove(dir / CreditsPageFile);
    {
        std::FILE* f = std::fopen((dir / "EYES-01.png").string().c_str(), "wb");
        std::fputs("\x89PNG not really", f);
        std::fclose(f);
    }
    fs::remove(dir / "GHOSTLoadScreen.png");
    StandInFifo fifo((dir / "GHOSTLoadScreen.png").string());
    ASSERT_TRUE(fifo.made());

    SetScreenPicturesMayWait(false);
    ScreenMode = ModeMainMenu;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const double ms = MillisecondsFor([&] { EXPECT_TRUE(KeepUntilIn(Needs(ModeMainMenu))); });
    const std::string out = testing::internal::GetCapturedStdout(), err = testing::internal::GetCapturedStderr();
    EXPECT_LT(ms, 1500.0) << "a pass waited on the FIFO";
    for (const char* file : {"Triangle.png", "GHOSTLoadScreen.png", CreditsPageFile})
        EXPECT_NE(err.find(std::string(file) + " is missing from the Asset Directory"), std::string::npos) << err;
    size_t said = 0;
    for (size_t at = out.find("could not load"); at != std::string::npos; at = out.find("could not load", at + 1))
        ++said;
    EXPECT_EQ(said, 4u) << "the missing pictures, the FIFO, the broken one and the missing page, once each:\n" << out;

    // The interface's pictures show the placeholder, the page nothing; the
    // screens draw and nothing is read or said again.
    EXPECT_TRUE(ScreenPictureIn({CreditsPageFile, true, false}));
    EXPECT_EQ(HeldScreenPicture({CreditsPageFile, true, false}), 0u);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const std::vector<unsigned char> menu = Draw(ModeMainMenu);
    const std::vector<unsigned char> credits = Draw(ModeCredits);
    // Nor when the menu comes back after a game.
    KeepScreenPictures(Needs(ModeGhost));
    KeepScreenPictures(Needs(ModeGhost));
    EXPECT_TRUE(KeepUntilIn(Needs(ModeMainMenu)));
    const std::string againOut = testing::internal::GetCapturedStdout();
    const std::string againErr = testing::internal::GetCapturedStderr();
    EXPECT_EQ(againOut.find("could not load"), std::string::npos) << againOut;
    for (const char* file : {"Triangle.png", "GHOSTLoadScreen.png", "EYES-01.png", CreditsPageFile})
        EXPECT_EQ(againErr.find(file), std::string::npos) << againErr;
    for (const char* file : {"Triangle.png", "EYES-01.png"}) {
        const unsigned texture = HeldScreenPicture({file, false, true});
        ASSERT_NE(texture, 0u) << file;
        std::vector<unsigned char> bytes(32 * 32 * 4);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        EXPECT_TRUE(bytes == PlaceholderPixels()) << file;
    }
    EXPECT_GT(Differing(menu, std::vector<unsigned char>(menu.size(), 0)), 1000u) << "the rest of the menu shows";
    EXPECT_EQ(Differing(credits, std::vector<unsigned char>(credits.size(), 0)), 0u);
}
