// The loading screen's warm-up quads: every program built, one piece a
// step, and nothing of them left in the window or in the GL state the
// frame's drawing relies on.
#include <GL/glew.h>

#include <vector>

#include "app/FrameStats.h"
#include "platform/ProgramDirectory.h"
#include "render/ProgramState.h"
#include "render/Shaders.h"
#include "render/WarmUp.h"
#include "support/GlShots.h"
#include "support/GlTestContext.h"

namespace {

// A snapshot of the GL state that a warm-up step must put back. State added to that duty has to be
// added both to Now and to the comparison, or a change in it goes unnoticed.
struct DrawState {
    GLint framebuffer = -1, viewport[4] = {0, 0, 0, 0}, colourMask[4] = {0, 0, 0, 0};
    GLboolean blend = GL_FALSE, stencil = GL_TRUE, scissor = GL_TRUE;
    GLint blendSource = 0, blendDestination = 0, stencilWriteMask = 0;

    static DrawState Now() {
        DrawState s;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &s.framebuffer);
        glGetIntegerv(GL_VIEWPORT, s.viewport);
        GLboolean mask[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE};
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        for (int i = 0; i < 4; ++i) s.colourMask[i] = mask[i];
        s.blend = glIsEnabled(GL_BLEND);
        s.stencil = glIsEnabled(GL_STENCIL_TEST);
        s.scissor = glIsEnabled(GL_SCISSOR_TEST);
        glGetIntegerv(GL_BLEND_SRC_RGB, &s.blendSource);
        glGetIntegerv(GL_BLEND_DST_RGB, &s.blendDestination);
        glGetIntegerv(GL_STENCIL_WRITEMASK, &s.stencilWriteMask);
        return s;
    }
    bool operator==(const DrawState& o) const {
        for (int i = 0; i < 4; ++i)
            if (viewport[i] != o.viewport[i] || colourMask[i] != o.colourMask[i]) return false;
        // Only the low eight bits of the stencil mask are compared, so an all-ones mask reported
        // as -1 equals one reported as 255.
        return framebuffer == o.framebuffer && blend == o.blend && stencil == o.stencil && scissor == o.scissor &&
               blendSource == o.blendSource && blendDestination == o.blendDestination &&
               (stencilWriteMask & 0xFF) == (o.stencilWriteMask & 0xFF);
    }
};

class WarmUpGl : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        OverrideAssetDirectory(WRAITHLY_SOURCE_DIR "/content/shaders");
        // Programs built by an earlier test are dropped, so those found built at the end were
        // built by the warm-up.
        ForgetShaderPrograms();
    }
};

// The state the frame's drawing keeps between draws: blending on, the
// stencil test off, the window bound with its whole viewport.
TEST_F(WarmUpGl, BuildsEveryProgramAPieceAStepAndLeavesTheWindowAndTheStateAlone) {
    GlTestContext& c = SharedGlContext();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, c.width, c.height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    // Clears every channel to zero, alpha included, so that any byte other than zero found in the
    // window later was drawn by the warm-up.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const DrawState before = DrawState::Now();

    const int pieces = WarmUpPieceCount();
    ASSERT_GT(pieces, ProgramCount) << "each program in more than one way";
    int steps = 0;
    bool done = false;
    // The five extra steps end the loop if the warm-up never reports that it is done; the checks
    // after it then fail and the test does not hang.
    while (!done && steps < pieces + 5) {
        // Both are set anew for each step: the cleared events show that this step raised the flag,
        // and a state other than StateNone shows that this step reset it.
        FrameEvents = 0;
        ActiveProgramState = StateNormalFastWorld;
        done = WarmUpRendererStep();
        ++steps;
        EXPECT_TRUE(FrameEvents & FrameEventWarmUp);
        EXPECT_TRUE(DrawState::Now() == before) << "after piece " << steps;
        EXPECT_EQ(ActiveProgramState, StateNone) << "its matrices are not the game's: the next selection uploads";
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(steps, pieces) << "one piece a step";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    for (int i = 0; i < ProgramCount; ++i) {
        const ShaderProgram& p = ProgramRecord(ProgramId(i));
        EXPECT_TRUE(p.built && !p.failed) << p.vertexFile << " + " << p.fragmentFile;
    }

    // Nothing of the quads stays in the window.
    const std::vector<unsigned char> window = ReadWindowPixels(c.width, c.height);
    size_t marked = 0;
    for (unsigned char byte : window) marked += byte != 0 ? 1 : 0;
    EXPECT_EQ(marked, 0u);

    // Once done it does nothing more.
    FrameEvents = 0;
    // A further call still answers true but raises no event, so a caller may go on calling it
    // after the end.
    EXPECT_TRUE(WarmUpRendererStep());
    EXPECT_FALSE(FrameEvents & FrameEventWarmUp);
    ForgetWarmUpTargets();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
