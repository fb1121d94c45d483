// The game's own font and background on screen: every text layout drawn
// over the night ground, checked pixel by pixel against a background-only
// frame, and saved as a picture to look at.
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/ProgramDirectory.h"
#include "render/DrawHelpers.h"
#include "render/Matrices.h"
#include "render/Shaders.h"
#include "render/Texture.h"
#include "support/GlTestContext.h"
#include "text/BitmapFont.h"
#include "text/TextMeshDraw.h"

namespace fs = std::filesystem;

namespace {

// The frame and the view share one shape: 960 / 200 and 540 / 112.5 both give 4.8 pixels per view
// unit, the scale PixelExtents works with. A change here needs the same proportions in the view
// set by SetUp.
constexpr int SceneWidth = 960;
constexpr int SceneHeight = 540;

// A variable that is set but empty counts as unset, and the path compiled in is used.
std::string BuildDir() {
    const char* env = std::getenv("WRAITHLY_BUILD_DIR");
    return env && *env ? env : WRAITHLY_BUILD_DIR;
}

// Keeps the layout function beside its mesh, so a test can lay the same text out again after the
// font has been forgotten. The draw value picks the drawing call in Render and must agree with
// what PixelExtents assumes about scrolling.
struct Placed {
    const char* what;
    TextMesh mesh;
    void (*layout)(TextMesh&);
    enum { Plain, Coloured, Scrolled } draw = Plain;
};

// Lays out eight texts before each test. Render draws them into an off-screen target, and
// PixelExtents works out from the same meshes which pixels they may touch, so a test can compare
// the two.
class TextScene : public GlTest {
protected:
    std::vector<Placed> texts;

    void SetUp() override {
        GlTest::SetUp();
        std::string assets = BuildDir() + "/Assets";
        // GTEST_SKIP returns from SetUp, and the test body is then not run, so no test sees an
        // empty list of texts.
        if (!fs::exists(assets + "/TestFont.bff") || !fs::exists(assets + "/BackgroundGame.png"))
            GTEST_SKIP() << "the generated assets are not built in " << assets;
        OverrideAssetDirectory(assets);
        // Forgotten after the directory is set, so that a font or program loaded by an earlier
        // test is not carried over into this scene.
        ForgetFont();
        ForgetShaderPrograms();
        // Half sizes: the view runs from -100 to 100 across and -56.25 to 56.25 up, centred on the
        // camera at 0, 0. A text at x = -95 so starts 5 units, or 24 pixels, from the left edge.
        ViewHalfWidth = 100.0;
        ViewHalfHeight = 56.25;
        CameraX = CameraY = 0.0;
        CameraZoom = 1.0;
        ActiveProgramState = StateNone;

        // Returns a reference into texts, so the caller can set the colour, the scroll or the way
        // of drawing after the common fields.
        auto add = [&](const char* what, const std::string& text, float x, float y, float size,
                       void (*layout)(TextMesh&), float wrap = 80.0f) -> Placed& {
            Placed& p = texts.emplace_back();
            p.what = what;
            p.mesh.x = x;
            p.mesh.y = y;
            p.mesh.size = size;
            p.mesh.wrapWidth = wrap;
            p.layout = layout;
            SetText(p.mesh, text);
            return p;
        };
        // Room for all eight texts, so the vector does not move while add hands out references to
        // its elements. More texts need a larger number here.
        texts.reserve(8);
        add("left", "LayoutTextLeft: Welcome to Wraithly!", -95, 46, 5.5f, LayoutTextLeft);
        add("right", "Right: 1,250 energy", 95, 36, 5, LayoutTextRight);
        Placed& centred = add("centred", "Centred, tinted: Boo! Gotcha, meat bags.", 0, 26, 5.5f, LayoutTextCentred);
        centred.draw = Placed::Coloured;
        centred.mesh.colour = {1.0f, 0.82f, 0.3f, 1.0f};
        add("right middle", "Awareness 37 %", 95, 18, 4, LayoutTextRightMiddle);
        add("wrapped",
            "LayoutTextWrapped: the guide talks in long sentences that wrap at spaces.\nA newline starts a new "
            "paragraph.",
            -95, 8, 4, LayoutTextWrapped, 90);
        add("wrapped centred", "WrappedCentred:\tthe tab breaks a line,\nthe newline a paragraph. Éàü ©", 50, -22, 4,
            LayoutTextWrappedCentred, 80);
        Placed& scrolled = add("scrolled", "Scrolled text moves down by its scroll", -95, -30, 4, LayoutTextLeft);
        scrolled.draw = Placed::Scrolled;
        // Ten units are 48 pixels, and PixelExtents takes the same amount off the y of this mesh.
        scrolled.mesh.verticalScroll = 10.0f;
        add("small print", "Small print: 0123456789 abcdefghijklmnopqrstuvwxyz", -95, -53, 2.6f, LayoutTextLeft);
        // Laid out only now, once the colour and scroll set after add are in place too.
        for (Placed& p : texts) p.layout(p.mesh);
    }

    // The glyph extents of a laid-out mesh as drawn, in pixels.
    static void PixelExtents(const Placed& p, int& x0, int& y0, int& x1, int& y1) {
        // Starting values that the first vertex replaces. An empty mesh would keep them and give
        // extents too large for an int, so the test checks vertexCount before it calls this.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        // Each vertex takes four floats, with x and y first; the other two are not needed for the
        // extents.
        for (size_t i = 0; i + 1 < p.mesh.vertices.size(); i += 4) {
            minX = std::min(minX, p.mesh.vertices[i]);
            maxX = std::max(maxX, p.mesh.vertices[i]);
            minY = std::min(minY, p.mesh.vertices[i + 1]);
            maxY = std::max(maxY, p.mesh.vertices[i + 1]);
        }
        float dy = p.draw == Placed::Scrolled ? -p.mesh.verticalScroll : 0.0f;
        // Shifts the view's left edge to 0 and scales to pixels: x = -95 gives 5 / 200 * 960 = 24.
        // Y is not flipped, because the pixels read back also start with the bottom row.
        x0 = int((minX + 100.0f) / 200.0f * SceneWidth);
        x1 = int((maxX + 100.0f) / 200.0f * SceneWidth);
        y0 = int((minY + dy + 56.25f) / 112.5f * SceneHeight);
        y1 = int((maxY + dy + 56.25f) / 112.5f * SceneHeight);
    }

    // Gives the frame as RGBA bytes, bottom row first. Apart from the texts both kinds of frame
    // are drawn by the same steps, so any difference between them comes from the text.
    std::vector<unsigned char> Render(bool withText) {
        RenderTarget target;
        // Nothing below binds the target, so the drawing relies on it being bound once created.
        EXPECT_TRUE(CreateRenderTarget(target, SceneWidth, SceneHeight));
        glViewport(0, 0, SceneWidth, SceneHeight);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        ActiveProgramState = StateNone;
        DrawBackground();
        if (withText) {
            UseNormalFastScreen();
            for (Placed& p : texts) {
                if (p.draw == Placed::Coloured)
                    DrawTextMeshColored(p.mesh);
                else if (p.draw == Placed::Scrolled)
                    DrawTextMeshScrolled(p.mesh);
                else {
                    // Selected again for each plain text, since a coloured or scrolled draw before
                    // it may have left another program active.
                    UseNormalFastScreen();
                    DrawTextMesh(p.mesh);
                }
            }
        }
        std::vector<unsigned char> pixels = ReadRenderTarget(target);
        DestroyRenderTarget(target);
        glDisable(GL_BLEND);
        return pixels;
    }

    static void SavePicture(const std::vector<unsigned char>& bottomUp, const std::string& path) {
        std::vector<unsigned char> topDown(bottomUp.size());
        const size_t row = size_t(SceneWidth) * 4;
        // GL gives the bottom row first and a PNG wants the top one, so row 0 of the picture is
        // copied from row 539.
        for (int y = 0; y < SceneHeight; ++y)
            std::copy_n(&bottomUp[size_t(SceneHeight - 1 - y) * row], row, &topDown[size_t(y) * row]);
        // The surface borrows the memory of topDown and does not own it, so the vector has to live
        // until the surface is freed.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(topDown.data(), SceneWidth, SceneHeight, 32, int(row),
                                                            SDL_PIXELFORMAT_RGBA32);
        fs::create_directories(fs::path(path).parent_path());
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
};

TEST_F(TextScene, EveryLayoutDrawsWhereItWasLaidOut) {
    std::vector<unsigned char> ground = Render(false);
    std::vector<unsigned char> scene = Render(true);
    ASSERT_EQ(ground.size(), scene.size());
    // Saved before the checks, so the picture is there to look at when one of them fails.
    SavePicture(scene, BuildDir() + "/e2e-shots/render_text_scene.png");

    // The background covers the frame: no pixel is left transparent or
    // black, and the tile is dark, as night ground should be.
    double sum = 0;
    int empty = 0;
    for (size_t i = 0; i < ground.size(); i += 4) {
        sum += ground[i] + ground[i + 1] + ground[i + 2];
        if (ground[i] + ground[i + 1] + ground[i + 2] == 0) ++empty;
    }
    // The average of one colour channel on the scale of 0 to 255; alpha is left out of the sum.
    double mean = sum / (3.0 * SceneWidth * SceneHeight);
    EXPECT_EQ(empty, 0);
    EXPECT_GT(mean, 12.0);
    EXPECT_LT(mean, 70.0);

    // Adds up the differences in red, green and blue. A shift of 20 in each makes 60 and does not
    // count yet, so faint edge pixels are ignored.
    auto changed = [&](int x, int y) {
        size_t i = (size_t(y) * SceneWidth + size_t(x)) * 4;
        int d = std::abs(scene[i] - ground[i]) + std::abs(scene[i + 1] - ground[i + 1]) +
                std::abs(scene[i + 2] - ground[i + 2]);
        return d > 60;
    };
    // Marks the union of all the texts' boxes; ink found later on an unmarked pixel is stray.
    std::vector<bool> covered(size_t(SceneWidth) * SceneHeight, false);
    for (const Placed& p : texts) {
        ASSERT_GT(p.mesh.vertexCount, 0) << p.what;
        int x0, y0, x1, y1;
        PixelExtents(p, x0, y0, x1, y1);
        int inside = 0;
        for (int y = std::max(0, y0); y <= std::min(SceneHeight - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(SceneWidth - 1, x1); ++x) {
                inside += changed(x, y);
                covered[size_t(y) * SceneWidth + size_t(x)] = true;
            }
        // The area of the whole box, not just the part within the frame, so a text that runs off
        // the edge scores lower.
        double area = double(x1 - x0 + 1) * (y1 - y0 + 1);
        EXPECT_GT(inside / area, 0.04) << p.what << " shows too little ink";
    }
    int stray = 0;
    for (int y = 0; y < SceneHeight; ++y)
        for (int x = 0; x < SceneWidth; ++x)
            if (!covered[size_t(y) * SceneWidth + size_t(x)] && changed(x, y)) ++stray;
    EXPECT_EQ(stray, 0) << "ink outside every text's quads";

    // The tinted line keeps its colour: its inked pixels lean to gold.
    const Placed& centred = texts[2];
    int x0, y0, x1, y1;
    PixelExtents(centred, x0, y0, x1, y1);
    // The tint has 1.0 red to 0.3 blue, a ratio of over three. Asking for two leaves room for edge
    // pixels blended with the ground.
    long red = 0, blue = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (changed(x, y)) {
                size_t i = (size_t(y) * SceneWidth + size_t(x)) * 4;
                red += scene[i];
                blue += scene[i + 2];
            }
    EXPECT_GT(red, blue * 2);
}

}  // namespace

// The font's picture is only held until the renderer has it; a font loaded
// afresh brings its pixels back and draws the same text as before.
TEST_F(TextScene, TheFontsPixelsGoOnceUploadedAndAFreshLoadDrawsTheSame) {
    const std::vector<unsigned char> first = Render(true);
    ASSERT_TRUE(FontLoaded);
    EXPECT_TRUE(Font.pixels.empty());

    ForgetFont();
    // The old meshes were made from the forgotten font. Laying them out must itself load the font,
    // as nothing is drawn before the next check.
    for (Placed& p : texts) p.layout(p.mesh);
    ASSERT_TRUE(FontLoaded);
    EXPECT_FALSE(Font.pixels.empty());  // read from the file again
    const std::vector<unsigned char> again = Render(true);
    EXPECT_TRUE(Font.pixels.empty());
    EXPECT_TRUE(again == first) << "the text drawn from the reloaded font differs";
}
