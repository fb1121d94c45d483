/*
 * Draws with the real shader sources on a 64 x 64 window and checks the pixels read back, along
 * with how programs are built, kept and reported when their files are missing. The fixture lays
 * one quad over the whole view; a test selects a program, draws a small generated texture through
 * it and reads single pixels. Selections depend on the shared ActiveProgramState, which makes a
 * repeated selection do nothing, so the helpers reset it before selecting. Apart from the shadow
 * and stencil checks, colours are compared as the shader wrote them, alpha included.
 */
#include <cmath>
#include <vector>

#include "support/GlTestContext.h"
#include "platform/ProblemBox.h"
#include "platform/ProgramDirectory.h"
#include "render/DrawHelpers.h"
#include "render/Shaders.h"
#include "render/Texture.h"

namespace {

// The shader sources are read straight from the source tree.
class ShaderGl : public GlTest {
protected:
    unsigned quadArray = 0, quadBuffer = 0;

    // Sets the shared camera, view and program state afresh, since these globals outlive a test.
    // The directory is set before anything is selected, and the kept programs are forgotten so
    // that they are built from these sources.
    void SetUp() override {
        GlTest::SetUp();
        OverrideAssetDirectory(WRAITHLY_SOURCE_DIR "/content/shaders");
        ForgetShaderPrograms();
        // The screen spans -100..100 both ways on the 64 x 64 window.
        ViewHalfWidth = ViewHalfHeight = 100.0;
        CameraX = CameraY = 0.0;
        CameraZoom = 1.0;
        // Without this, a state left by an earlier test could make the first selection look like a
        // repeat and be skipped.
        ActiveProgramState = StateNone;
        // Four vertices of x, y, u, v in strip order: bottom left, top left, bottom right, top
        // right. v is 1 at the bottom, so the first row of texels appears at the top of the
        // window.
        const float quad[16] = {-100, -100, 0, 1, -100, 100, 0, 0, 100, -100, 1, 1, 100, 100, 1, 0};
        UploadTexturedVertices(quadArray, quadBuffer, quad, 16);
    }
    void TearDown() override { DeleteVertices(quadArray, quadBuffer); }

    // A texture of one colour, or with an opaque square inside a
    // transparent border when `border` texels are given.
    static unsigned SolidTexture(std::array<int, 4> c, int size = 4, int border = 0) {
        std::vector<unsigned char> bytes(size_t(size) * size * 4);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // With size 16 and border 4 this holds for texels 4 to 11 both ways; with border 0
                // it holds for the whole texture.
                bool inside = x >= border && x < size - border && y >= border && y < size - border;
                for (int i = 0; i < 4; ++i) bytes[size_t(y * size + x) * 4 + i] = inside ? (unsigned char)c[i] : 0;
            }
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        // The texture has a single level, and GL's default minifying filter expects mipmaps, so it
        // would be incomplete without this. Nearest sampling also keeps texel colours unmixed, so
        // that pixels can be compared with exact values.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // A lookup past the edge repeats the edge texel instead of bringing in the opposite side,
        // which matters for effects that look at neighbouring texels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        return t;
    }

    // Draws with whatever program is current, so a selection must come first.
    void DrawQuad(unsigned texture) { DrawTexturedStrip(texture, quadArray, 4); }
};

TEST_F(ShaderGl, EveryProgramBuildsWithTheUniformsOfItsKind) {
    for (int i = 0; i < ProgramCount; ++i) {
        // Building into a copy leaves the shared record as it was, so the program can be deleted
        // at the end of the pass without leaving the record a dead name.
        ShaderProgram p = ProgramRecord(ProgramId(i));  // a fresh copy, built here
        p.built = false;
        ASSERT_TRUE(BuildShaderProgram(p)) << p.vertexFile << " + " << p.fragmentFile;
        EXPECT_NE(p.program, 0u);
        EXPECT_GE(p.projectionLocation, 0) << p.fragmentFile;
        EXPECT_GE(p.modelviewLocation, 0) << p.fragmentFile;
        // Kind 3 is the one kind not required to have an extra uniform, and kind 11 must have two.
        // GL answers -1 for a uniform the linked program lacks, hence the checks for 0 or more.
        bool oneExtra = p.ProgramKind != 3;
        if (oneExtra) EXPECT_GE(p.extraLocation1, 0) << p.fragmentFile;
        if (p.ProgramKind == 11) EXPECT_GE(p.extraLocation2, 0) << p.fragmentFile;
        EXPECT_EQ(p.hasScalar, p.ProgramKind == 4 || p.ProgramKind == 8 ? 1 : 0);
        // Attributes sit where the vertex layout puts them.
        EXPECT_EQ(glGetAttribLocation(p.program, "Position"), 0);
        // Kind 7 is left out because its vertex shader is not required to take texture
        // coordinates.
        if (p.ProgramKind != 7) EXPECT_EQ(glGetAttribLocation(p.program, "TexCoordIn"), 3) << p.vertexFile;
        glDeleteProgram(p.program);
    }
}

TEST_F(ShaderGl, ScreenAndWorldAreTwoPrograms) {
    UseNormalFastScreen();
    UseNormalFastWorld();
    const ShaderProgram& screen = ProgramRecord(ProgramId::NormalFastScreen);
    const ShaderProgram& world = ProgramRecord(ProgramId::NormalFastWorld);
    ASSERT_TRUE(screen.built);
    ASSERT_TRUE(world.built);
    // Both come from the same vertex file yet are separate GL programs, so each keeps its own
    // uniform values and setting one's matrices leaves the other's alone.
    EXPECT_NE(screen.program, world.program);
    EXPECT_EQ(screen.vertexFile, world.vertexFile);
}

TEST_F(ShaderGl, MissingOrEmptySourceCountsAsUnreadable) {
    EXPECT_FALSE(shaderLoadSource("null").has_value());
    EXPECT_FALSE(shaderLoadSource(WRAITHLY_SOURCE_DIR "/content/shaders/no-such.vsh").has_value());
    std::string empty = testing::TempDir() + "empty.vsh";
    // Opening for writing and closing at once leaves a file of zero bytes: it exists and opens,
    // but still has to count as unreadable.
    FILE* f = std::fopen(empty.c_str(), "w");
    std::fclose(f);
    EXPECT_FALSE(shaderLoadSource(empty).has_value());
    EXPECT_EQ(CompileShader(GL_VERTEX_SHADER, empty), 0u);

    // A program whose files are missing stays unbuilt with name 0; what
    // failed is printed with no line break after it.
    ShaderProgram broken{"missing.vsh", "missing.fsh", 0, false, 3};
    testing::internal::CaptureStdout();
    EXPECT_FALSE(BuildShaderProgram(broken));
    // The two messages run together because neither ends in a line break. Nothing is said of the
    // fragment file, although it is missing too.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Failed to load vertex shaderFailed to compile vertex shader");
    EXPECT_FALSE(broken.built);
    EXPECT_EQ(broken.program, 0u);
}

TEST_F(ShaderGl, MissingShaderFilesDrawNothing) {
    OverrideAssetDirectory(testing::TempDir() + "no-shaders-here");
    // The count runs on across tests, so the check below is on the difference.
    int shown = ProblemsShown();
    unsigned white = SolidTexture({255, 255, 255, 255});
    for (int frame = 0; frame < 3; ++frame) {
        // Without the reset, the second and third frames would be skipped as repeats and prove
        // nothing. With it, a program that forgot its failure would report 2 files x 3 frames = 6
        // problems instead of 2.
        ActiveProgramState = StateNone;  // as every frame preparation does
        UseNormalFastScreen();
        DrawQuad(white);
    }
    EXPECT_TRUE(PixelNear(ReadPixel(32, 32), {0, 0, 0, 0})) << "nothing visible";
    EXPECT_TRUE(ProgramRecord(ProgramId::NormalFastScreen).failed);
    EXPECT_EQ(ProblemsShown(), shown + 2) << "the two missing files are reported once, not every frame";
}

TEST_F(ShaderGl, EachSelectionDrawsItsEffect) {
    const std::array<int, 4> orange{200, 100, 50, 255};
    unsigned texture = SolidTexture(orange);
    unsigned white = SolidTexture({255, 255, 255, 255});
    // Clears to transparent black, forces a real selection and answers the centre pixel. Blending
    // is off here, so an alpha of 0.5 leaves the colour whole and shows up as 0.5 x 255, about
    // 128, in the fourth channel.
    auto drawn = [&](auto select, unsigned tex) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        ActiveProgramState = StateNone;
        select();
        DrawQuad(tex);
        return ReadPixel(32, 32);
    };

    EXPECT_TRUE(PixelNear(drawn([] { UseNormalFastScreen(); }, texture), orange)) << "NormalFast copies";
    EXPECT_TRUE(PixelNear(drawn([] { UseNormalFastWorld(); }, texture), orange));
    EXPECT_TRUE(PixelNear(drawn([] { UseAlphaScreen(0.5f); }, texture), {200, 100, 50, 128})) << "Alpha halves";
    EXPECT_TRUE(PixelNear(drawn([] { UseAlphaWorld(0.25f); }, texture), {200, 100, 50, 64}));
    EXPECT_TRUE(PixelNear(drawn([] { UseHalfAlphaScreen(); }, texture), {200, 100, 50, 128}));
    EXPECT_TRUE(PixelNear(drawn(
                              [] {
                                  UseDrawColor({0.2f, 0.4f, 0.6f, 1.0f});
                              },
                              texture),
                          {51, 102, 153, 255}))
        << "DrawColor fills";
    EXPECT_TRUE(PixelNear(drawn(
                              [] {
                                  UseColorShiftScreen({1.0f, 0.5f, 0.0f, 1.0f});
                              },
                              white),
                          {255, 128, 0, 255}))
        << "ColorShift tints";
    EXPECT_TRUE(PixelNear(drawn([] { UseColorShiftWorld({0.0f, 1.0f, 1.0f, 0.5f}); }, white), {0, 255, 255, 128}));
    EXPECT_TRUE(PixelNear(drawn([] { UseSelectWorld(false); }, texture), orange)) << "unselected draws plainly";

    std::array<int, 4> selected = drawn([] { UseSelectWorld(true); }, texture);
    // The plain picture sums to 350, so the glow must lift it above 410. These effects are checked
    // by bounds, not exact colours, which leaves room to tune the shaders.
    EXPECT_GT(selected[0] + selected[1] + selected[2], 200 + 100 + 50 + 60) << "the glow brightens";
    std::array<int, 4> deselected = drawn([] { UseDeselectScreen(); }, texture);
    // The sum must fall below 233, two thirds of 350. Greying is checked by the gap between red
    // and blue, which must shrink from 150 to under 75.
    EXPECT_LT(deselected[0] + deselected[1] + deselected[2], (200 + 100 + 50) * 2 / 3) << "Deselect dims";
    EXPECT_LT(deselected[0] - deselected[2], (200 - 50) / 2) << "and greys";
    EXPECT_EQ(deselected[3], 255);

    // Shadow: a dark silhouette over a white floor, lighter at lower alpha.
    auto shadow = [&](float alpha) {
        // The shadow is judged by what it does to the white floor, so it needs blending. It is
        // turned off again because the other checks read unblended values.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ActiveProgramState = StateNone;
        UseShadowWorld(alpha);
        DrawQuad(texture);
        glDisable(GL_BLEND);
        return ReadPixel(32, 32);
    };
    std::array<int, 4> full = shadow(1.0f), faint = shadow(0.4f);
    EXPECT_LT(full[0], 140) << "Shadow darkens";
    EXPECT_LT(full[1], 140);
    EXPECT_GT(faint[0], full[0] + 40) << "a fainter alpha darkens less";

    // A repeated selection keeps its first alpha until the state changes.
    glClear(GL_COLOR_BUFFER_BIT);
    ActiveProgramState = StateNone;
    UseAlphaScreen(0.5f);
    // This call finds the same state active and is skipped, so the pixel keeps alpha 128; had it
    // taken effect, the alpha would be 255.
    UseAlphaScreen(1.0f);
    DrawQuad(texture);
    EXPECT_TRUE(PixelNear(ReadPixel(32, 32), {200, 100, 50, 128}));
}

TEST_F(ShaderGl, HighlightsDrawARimAroundTheShape) {
    // 16 texels, opaque from 4 to 11: on the 64-pixel window a texel is 4
    // pixels wide, so pixel x = 14 samples the transparent texel just left
    // of the shape.
    unsigned shape = SolidTexture({40, 40, 40, 255}, 16, 4);
    // Reads column x on row 32, which crosses the middle of the shape: x = 32 falls on opaque
    // texel 8, and x = 2 on texel 0, well away from the shape's edge at texel 4.
    auto at = [&](auto select, int x) {
        glClear(GL_COLOR_BUFFER_BIT);
        ActiveProgramState = StateNone;
        select();
        DrawQuad(shape);
        return ReadPixel(x, 32);
    };
    EXPECT_EQ(at([] { UseNormalFastScreen(); }, 14)[3], 0) << "outside the shape nothing is drawn";
    std::array<int, 4> rim = at([] { UseHighlightScreen(16.0f); }, 14);
    EXPECT_GT(rim[3], 200);
    EXPECT_GT(rim[0], 200) << "a bright rim";
    // The colour is given alpha 0 on purpose: a rim that used it would come out invisible, not at
    // 255.
    std::array<int, 4> coloured = at([] { UseHighlightColorWorld({0.0f, 1.0f, 0.0f, 0.0f}, 16.0f); }, 14);
    EXPECT_TRUE(PixelNear(coloured, {0, 255, 0, 255})) << "the rim takes colorValue, not its alpha";
    EXPECT_EQ(at([] { UseHighlightScreen(16.0f); }, 2)[3], 0) << "far from the shape, no rim";
    std::array<int, 4> inside = at([] { UseHighlightColorWorld({0.0f, 1.0f, 0.0f, 1.0f}, 16.0f); }, 32);
    EXPECT_EQ(inside[3], 255);
    // The shape itself is an even grey of 40, so green above red can only come from the tint.
    EXPECT_GT(inside[1], inside[0]) << "the picture is washed in the colour";
}

TEST_F(ShaderGl, TransparentTexelsLeaveNoStencilMark) {
    // The mask: left half opaque, right half fully transparent.
    std::vector<unsigned char> bytes(4 * 4 * 4, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            for (int i = 0; i < 4; ++i) bytes[size_t(y * 4 + x) * 4 + i] = 255;
    // Made for its filter and wrap settings; the texels are replaced below with the half-opaque
    // picture.
    GLuint mask = SolidTexture({0, 0, 0, 0});
    glBindTexture(GL_TEXTURE_2D, mask);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());

    UseNormalFastScreen();
    // The stencil is marked per fragment whatever its alpha, so the transparent half stays
    // unmarked only if its fragments are dropped before they reach it. The mask has to be drawn
    // between this call and StencilContentStart.
    StencilMaskStart(5);
    DrawQuad(mask);
    EXPECT_TRUE(PixelNear(ReadPixel(10, 32), {0, 0, 0, 0})) << "colour writes are off for the mask";
    StencilContentStart(3);
    unsigned plainArray = 0, plainBuffer = 0;
    // Positions alone, two floats a vertex, because the fill takes its colour from a uniform. It
    // covers the whole view, so the mask alone decides where red appears.
    const float plain[8] = {-100, -100, -100, 100, 100, -100, 100, 100};
    UploadPlainVertices(plainArray, plainBuffer, plain, 8);
    UseDrawColor({1, 0, 0, 1});
    glBindVertexArray(plainArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    StencilEnd();
    DeleteVertices(plainArray, plainBuffer);

    // A texel is 16 pixels wide here: x = 10 lies in opaque texel 0, x = 54 in transparent texel
    // 3.
    EXPECT_TRUE(PixelNear(ReadPixel(10, 32), {0, 0, 0, 0})) << "hidden behind the mask";
    EXPECT_TRUE(PixelNear(ReadPixel(54, 32), {255, 0, 0, 255})) << "where the mask was transparent";
}

}  // namespace
