// The interface drawn for real: a saved slot's thumbnail the right way up,
// and the message box with its close square where the clicks are taken.
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <filesystem>

#include "support/GlTestContext.h"
#include "app/LoopState.h"
#include "app/View.h"
#include "platform/ProgramDirectory.h"
#include "render/ProgramState.h"
#include "render/Shaders.h"
#include "render/Texture.h"
#include "ui/Interface.h"
#include "ui/Menu.h"
#include "ui/MessageOverlay.h"
#include "ui/Messages.h"

namespace fs = std::filesystem;

namespace {

constexpr int Side = 512;  // pixels of the square target; 200 units across

// Draws into an offscreen target and reads single pixels back. Pictures and shaders both come from
// a temporary asset directory, so the colours on screen tell which picture was drawn where.
class InterfaceGl : public GlTest {
protected:
    // The process id keeps runs side by side apart. Tests in one process share the path, so
    // TearDown must remove it: copy_file fails on a file that is already there.
    fs::path dir = fs::temp_directory_path() / ("wraithly-ui-gl-" + std::to_string(::getpid()));
    RenderTarget target;

    // Writes a 4 x 4 opaque picture of one colour, so neither scaling nor filtering inside it can
    // change what a pixel reads.
    static void Picture(const fs::path& path, Uint8 r, Uint8 g, Uint8 b) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
        IMG_SavePNG(s, path.string().c_str());
        SDL_FreeSurface(s);
    }

    void SetUp() override {
        GlTest::SetUp();
        fs::create_directories(dir);
        // The shaders are copied too, because the asset directory set below replaces the usual one
        // for them as well as for the pictures.
        for (const auto& entry : fs::directory_iterator(WRAITHLY_SOURCE_DIR "/content/shaders"))
            fs::copy_file(entry.path(), dir / entry.path().filename());
        // Every picture of the menu and the box in a plain colour of its own.
        for (const char* name : {"BackgroundPattern.png", "Triangle.png", "GHOSTLoadScreen.png", "EYES-01.png",
                                 "EYES-02.png", "EYES-03.png", "EYES-04.png", "WindowBorder.png", "BottomBorder.png",
                                 "BackButton.png", "PlayButton.png", "NewGame.png"})
            Picture(dir / name, 40, 40, 40);
        // Red for the close square and blue for the box stand out from the grey the other pictures
        // share.
        Picture(dir / "DeleteButton.png", 255, 0, 0);
        Picture(dir / "overlayForText.png", 0, 0, 255);
        OverrideAssetDirectory(dir.string());
        ForgetShaderPrograms();
        // A square view for a square target, so one unit is 2.56 pixels both ways and At needs no
        // aspect correction.
        ViewHalfWidth = ViewHalfHeight = 100.0;
        ASSERT_TRUE(CreateRenderTarget(target, Side, Side));
        glViewport(0, 0, Side, Side);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Forgets which program was last in use, so the first draw does not rely on one from an
        // earlier test.
        ActiveProgramState = StateNone;
        ScreenTicks = 500;
    }

    void TearDown() override {
        DestroyRenderTarget(target);
        ClearMessages();
        ForgetSlot(0);
        SelectedSlot = -1;
        MenuPanel = PanelRoot;
        ScreenMode = ModeIntroVideo;
        fs::remove_all(dir);
    }

    // The pixel at a point in screen units.
    static std::array<int, 4> At(double x, double y) {
        // Both axes start at the lower left, as in OpenGL: (-50, 15) becomes pixel (128, 294).
        return ReadPixel(int((x + 100.0) / 200.0 * Side), int((y + 100.0) / 200.0 * Side));
    }
};

}  // namespace

TEST_F(InterfaceGl, ASavedSlotShowsItsPictureTheRightWayUp) {
    // The saved picture's bottom half red, its top half blue, stored bottom
    // row first as the save file keeps it.
    auto save = std::make_unique<SaveRecord>();
    save->Picture.resize(SavePictureBytes);
    for (int row = 0; row < SavePictureSide; ++row)
        for (int col = 0; col < SavePictureSide; ++col) {
            unsigned char* p = &save->Picture[size_t(row * SavePictureSide + col) * 4];
            p[0] = row < 128 ? 255 : 0;
            p[2] = row < 128 ? 0 : 255;
            p[3] = 255;
        }
    SlotSaves[0] = std::move(save);
    SelectedSlot = 0;
    MenuPanel = PanelSlots;
    ScreenMode = ModeMainMenu;
    UpdateInterface();
    ASSERT_NE(SlotImages[0], 0u);
    DrawInterface();
    // Slot A spans x -72.2 ... -27.8 and y -22.2 ... 22.2; its lowest
    // quarter carries the summary of the game.
    EXPECT_TRUE(PixelNear(At(-50, 15), {0, 0, 255, 255}));
    EXPECT_TRUE(PixelNear(At(-50, -5), {255, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(At(50, 0), {40, 40, 40, 255}, 40)) << "an empty slot shows the new-game picture";
}

TEST_F(InterfaceGl, TheCloseSquareIsDrawnWhereItIsClicked) {
    ScreenMode = ModeGhost;
    for (bool bottom : {false, true}) {
        ClearMessages();
        // Wipes the box of the first round, which would otherwise still be there when the second
        // looks for empty pixels.
        glClear(GL_COLOR_BUFFER_BIT);
        if (bottom) ShowMessageAtBottom("Boo", 20);
        else ShowMessageAtTop("Boo", 20);
        OverlayMessage& m = *CurrentMessage();
        // Preparing comes before drawing: it readies the message's vertices and text for the draw.
        PrepareMessageOverlay(m);
        DrawMessageOverlay(m);
        const UiRect square = MessageCloseSquare(m);
        EXPECT_TRUE(PixelNear(At(square.CentreX(), square.CentreY()), {255, 0, 0, 255})) << bottom;
        EXPECT_TRUE(MessageOverlayHit(square.CentreX(), square.CentreY())) << bottom;
        const UiRect box = MessageBoxRect(bottom);
        // The short text starts at the left end, so the middle of the box shows its plain colour.
        EXPECT_TRUE(PixelNear(At(box.CentreX(), box.CentreY()), {0, 0, 255, 255})) << bottom;
        // Three units past the edge that faces the middle of the screen nothing may be drawn, so
        // the pixel keeps the cleared value.
        EXPECT_TRUE(PixelNear(At(box.CentreX(), bottom ? box.top + 3 : box.bottom - 3), {0, 0, 0, 0})) << bottom;
    }
}
