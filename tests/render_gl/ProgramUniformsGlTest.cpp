// A selection skips the uniforms its program already holds; whatever
// changed in between (the camera, an alpha, a tint, the program itself
// built anew, values written by other code) must still reach the picture.
#include <GL/glew.h>

#include <array>
#include <functional>
#include <vector>

#include "platform/ProgramDirectory.h"
#include "render/DrawHelpers.h"
#include "render/Matrices.h"
#include "render/Shaders.h"
#include "support/GlTestContext.h"

namespace {

// The 64 x 64 window spans -100..100 both ways; the quad covers -20..20.
class ProgramUniformsGl : public GlTest {
protected:
    unsigned quadArray = 0, quadBuffer = 0, white = 0;

    void SetUp() override {
        GlTest::SetUp();
        OverrideAssetDirectory(WRAITHLY_SOURCE_DIR "/content/shaders");
        ForgetShaderPrograms();
        ViewHalfWidth = ViewHalfHeight = 100.0;
        CameraX = CameraY = 0.0;
        CameraZoom = 1.0;
        const float quad[16] = {-20, -20, 0, 1, -20, 20, 0, 0, 20, -20, 1, 1, 20, 20, 1, 0};
        UploadTexturedVertices(quadArray, quadBuffer, quad, 16);
        const unsigned char texels[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                          255, 255, 255, 255, 255, 255, 255, 255};
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    }
    void TearDown() override {
        DeleteVertices(quadArray, quadBuffer);
        glDeleteTextures(1, &white);
        CameraX = 0.0;
        ViewHalfWidth = ViewHalfHeight = 100.0;
    }

    // Clears, selects and draws the quad; answers the pixel at a point in
    // window units.
    std::array<int, 4> Drawn(const std::function<void()>& select, double x = 0.0) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        select();
        DrawTexturedStrip(white, quadArray, 4);
        return ReadPixel(int((x + 100.0) / 200.0 * 64), 32);
    }
};

}  // namespace

TEST_F(ProgramUniformsGl, WhatChangedBetweenTwoSelectionsOfAProgramIsDrawn) {
    struct Case {
        const char* what;
        std::function<void()> first, between, again;
        double x;  // where the quad must show the second time
        std::array<int, 4> want;
    };
    const Rgba orange{1.0f, 0.5f, 0.0f, 1.0f}, teal{0.0f, 0.5f, 1.0f, 1.0f};
    const std::vector<Case> cases = {
        {"the camera moved",
         [] { UseNormalFastWorld(); },
         [] { CameraX = 60.0; },
         [] { UseNormalFastWorld(); },
         60.0,
         {255, 255, 255, 255}},
        {"another alpha", [] { UseAlphaWorld(0.5f); }, [] {}, [] { UseAlphaWorld(0.25f); }, 0.0, {255, 255, 255, 64}},
        {"another tint",
         [=] { UseColorShiftWorld(orange); },
         [] {},
         [=] { UseColorShiftWorld(teal); },
         0.0,
         {0, 128, 255, 255}},
        {"the same tint on the screen's matrices",
         [=] { UseColorShiftWorld(orange); },
         [] { CameraX = -60.0; },
         [=] { UseColorShiftScreen(orange); },
         0.0,
         {255, 128, 0, 255}},
        {"the shadow fainter", [] { UseShadowWorld(1.0f); }, [] {}, [] { UseShadowWorld(0.5f); }, 0.0, {8, 3, 15, 76}},
        {"the window resized",
         [] { UseHalfAlphaScreen(); },
         [] { ViewHalfWidth = ViewHalfHeight = 25.0; },
         [] { UseHalfAlphaScreen(); },
         70.0,
         {255, 255, 255, 128}},
        {"a fill of another colour",
         [=] { UseDrawColor(orange); },
         [] {},
         [=] { UseDrawColor(teal); },
         0.0,
         {0, 128, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CameraX = 0.0;
        ViewHalfWidth = ViewHalfHeight = 100.0;
        ActiveProgramState = StateNone;
        Drawn(c.first);
        // Another program in between, so that the second selection is one.
        Drawn([] { UseNormalFastScreen(); });
        c.between();
        const std::array<int, 4> got = Drawn(c.again, c.x);
        EXPECT_TRUE(PixelNear(got, c.want));
        if (c.x != 0.0 && ViewHalfWidth == 100.0) {
            EXPECT_TRUE(PixelNear(ReadPixel(32, 32), {0, 0, 0, 0})) << "nothing left where the quad was";
        }
    }
}

TEST_F(ProgramUniformsGl, AProgramBuiltAnewOrWrittenByOthersIsGivenItsMatricesAgain) {
    EXPECT_TRUE(PixelNear(Drawn([] { UseNormalFastWorld(); }), {255, 255, 255, 255}));
    // Built anew: the fresh program holds nothing.
    ForgetShaderPrograms();
    EXPECT_TRUE(PixelNear(Drawn([] { UseNormalFastWorld(); }), {255, 255, 255, 255}));
    // Matrices written behind the selections' back, that put the quad
    // elsewhere: after ForgetGivenUniforms the next selection restores them.
    const ShaderProgram& p = ProgramRecord(ProgramId::NormalFastWorld);
    ASSERT_TRUE(p.built);
    const float shifted[16] = {0.01f, 0, 0, 0, 0, 0.01f, 0, 0, 0, 0, 1, 0, 0.8f, 0, 0, 1};
    glUseProgram(p.program);
    glUniformMatrix4fv(p.projectionLocation, 1, GL_FALSE, shifted);
    ForgetGivenUniforms();
    UseNormalFastScreen();
    EXPECT_TRUE(PixelNear(Drawn([] { UseNormalFastWorld(); }), {255, 255, 255, 255}));
}
