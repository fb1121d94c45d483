#include <GL/glew.h>

#include <array>

#include "app/FrameStats.h"
#include "render/DrawHelpers.h"
#include "render/KeptPicture.h"
#include "render/Shaders.h"
#include "render/WarmUp.h"
#include "world/QuadStreamDraw.h"

namespace {

// How a piece draws: the blending, stencil test and colour writes of one of
// the ways the game draws.
enum class Way {
    Plain,        // blended, no stencil: nearly everything
    Marking,      // the world's wall marks: stencil written, no colour, no blending
    MaskBlended,  // a stencil mask drawn with blending left on
    Tested,       // sprites behind walls: drawn where the stencil is not above theirs
    BoxMark,      // Bob's box: drawn and marking the stencil at once
    Outside,      // the dimming around his box
    Inside,       // his figure and texts, inside the box
};

enum class Target { Window, WithStencil, ColourOnly };

using U = void (*)();
void NormalWorld() { UseNormalFastWorld(); }
void NormalScreen() { UseNormalFastScreen(); }
void Shadow() { UseShadowWorld(0.5f); }
void SelectW() { UseSelectWorld(true); }
void HalfW() { UseHalfAlphaWorld(); }
void HighlightW() { UseHighlightColorWorld(Rgba{1, 1, 1, 1}, 64.0f); }
void HighlightS() { UseHighlightScreen(64.0f); }
void Colour() { UseDrawColor(Rgba{0, 0, 0, 0}); }
void AlphaW() { UseAlphaWorld(0.5f); }
void Deselect() { UseDeselectScreen(); }
void ShiftS() { UseColorShiftScreen(Rgba{1, 1, 1, 1}); }
void ShiftW() { UseColorShiftWorld(Rgba{1, 1, 1, 1}); }

struct Use {
    U select;
    ProgramId program;
    bool textured;
};

// Every program once; a program is one whichever matrices it is selected
// with.
const std::array<Use, 11> Everything = {{
    {NormalWorld, ProgramId::NormalFastWorld, true},
    {NormalScreen, ProgramId::NormalFastScreen, true},
    {Shadow, ProgramId::Shadow, true},
    {SelectW, ProgramId::Select, true},
    {HalfW, ProgramId::HalfAlpha, true},
    {HighlightW, ProgramId::HighLightColor, true},
    {HighlightS, ProgramId::HighLight, true},
    {Colour, ProgramId::DrawColor, false},
    {AlphaW, ProgramId::Alpha, true},
    {Deselect, ProgramId::Deselect, true},
    {ShiftS, ProgramId::ColorShift, true},
}};
// What draws sprites and the preview in the world, tested behind walls.
const std::array<Use, 7> WorldSprites = {{
    {NormalWorld, ProgramId::NormalFastWorld, true},
    {Shadow, ProgramId::Shadow, true},
    {SelectW, ProgramId::Select, true},
    {HalfW, ProgramId::HalfAlpha, true},
    {HighlightW, ProgramId::HighLightColor, true},
    {AlphaW, ProgramId::Alpha, true},
    {ShiftW, ProgramId::ColorShift, true},
}};
// What marks the stencil: wall pictures and the interface's masks.
const std::array<Use, 3> Markers = {{
    {NormalWorld, ProgramId::NormalFastWorld, true},
    {NormalScreen, ProgramId::NormalFastScreen, true},
    {Colour, ProgramId::DrawColor, false},
}};
// Inside Bob's box: his pictures and his texts.
const std::array<Use, 3> InsideTheBox = {{
    {NormalScreen, ProgramId::NormalFastScreen, true},
    {ShiftS, ProgramId::ColorShift, true},
    {Colour, ProgramId::DrawColor, false},
}};
const std::array<Use, 1> ColourOnly = {{{Colour, ProgramId::DrawColor, false}}};

struct Piece {
    Target target;
    Way way;
    Use use;
};

template <size_t N>
void Add(std::vector<Piece>& pieces, Target target, Way way, const std::array<Use, N>& uses) {
    for (const Use& u : uses) pieces.push_back({target, way, u});
}

// The world and Bob are drawn into the window and into the kept picture
// of the game under him (colour, depth and stencil); the save picture and
// the kept floors into colour alone, blended.
std::vector<Piece> MakePieces() {
    std::vector<Piece> pieces;
    for (Target t : {Target::Window, Target::WithStencil}) {
        Add(pieces, t, Way::Plain, Everything);
        Add(pieces, t, Way::Marking, Markers);
        Add(pieces, t, Way::MaskBlended, Markers);
        Add(pieces, t, Way::Tested, WorldSprites);
        Add(pieces, t, Way::BoxMark, ColourOnly);
        Add(pieces, t, Way::Outside, ColourOnly);
        Add(pieces, t, Way::Inside, InsideTheBox);
    }
    Add(pieces, Target::ColourOnly, Way::Plain, Everything);
    return pieces;
}

const std::vector<Piece>& Pieces() {
    static const std::vector<Piece> pieces = MakePieces();
    return pieces;
}

size_t Next = 0;

constexpr int TargetSide = 4;
struct SmallTarget {
    GLuint framebuffer = 0, colour = 0, depthStencil = 0;
    bool refused = false;

    bool Ready(bool stencil) {
        if (framebuffer) return true;
        if (refused) return false;
        if (!MakePictureTarget(TargetSide, TargetSide, stencil, colour, framebuffer, depthStencil)) {
            Free();
            refused = true;
            return false;
        }
        return true;
    }

    void Free() {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (colour) glDeleteTextures(1, &colour);
        if (depthStencil) glDeleteRenderbuffers(1, &depthStencil);
        framebuffer = colour = depthStencil = 0;
    }
};
SmallTarget StencilTarget, ColourTarget;

// A 2 x 2 picture sampled as the game's pictures are (linear, clamped),
// and the quad over the bottom left corner of whatever target it is drawn
// into, in clip coordinates (the piece's matrices are set to leave them
// so).
GLuint Picture = 0;
unsigned TexturedArray = 0, TexturedBuffer = 0, PlainArray = 0, PlainBuffer = 0;

void MakeQuads() {
    if (Picture == 0) {
        const unsigned char texels[16] = {255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255};
        glGenTextures(1, &Picture);
        glBindTexture(GL_TEXTURE_2D, Picture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    if (TexturedArray == 0) {
        const float e = -0.99f;
        const float xyuv[24] = {-1, -1, 0, 0, -1, e, 0, 1, e, -1, 1, 0, -1, e, 0, 1, e, e, 1, 1, e, -1, 1, 0};
        const float xy[12] = {-1, -1, -1, e, e, -1, -1, e, e, e, e, -1};
        UploadTexturedVertices(TexturedArray, TexturedBuffer, xyuv, 24);
        UploadPlainVertices(PlainArray, PlainBuffer, xy, 12);
        glBindVertexArray(0);
    }
}

void SetWay(Way way) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    switch (way) {
        case Way::Plain:
            glDisable(GL_STENCIL_TEST);
            return;
        case Way::Marking:
            glDisable(GL_BLEND);
            [[fallthrough]];
        case Way::MaskBlended:
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_GEQUAL, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            return;
        case Way::Tested:
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_GEQUAL, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            return;
        case Way::BoxMark:
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_GEQUAL, 20, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            return;
        case Way::Outside:
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_EQUAL, 0, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            return;
        case Way::Inside:
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_LEQUAL, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            return;
    }
}

void Identity(GLint location) {
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, identity);
}

// A kept picture is copied onto the window, and the floors' onto the
// picture of the game under the guide: the renderer makes its copying
// code for each pair of kinds the first time, some 20 ms. The corner
// copied is clear, and the window's is cleared after.
void CopyAsKeptPicturesAre(Target from) {
    const GLuint source = from == Target::WithStencil ? StencilTarget.framebuffer : ColourTarget.framebuffer;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, TargetSide, TargetSide, 0, 0, TargetSide, TargetSide, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (from == Target::ColourOnly && StencilTarget.framebuffer != 0) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, StencilTarget.framebuffer);
        glBlitFramebuffer(0, 0, TargetSide, TargetSide, 0, 0, TargetSide, TargetSide, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glScissor(0, 0, TargetSide, TargetSide);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void DrawPiece(const Piece& piece) {
    GLint framebuffer = 0, viewport[4] = {0, 0, 0, 0}, scissorBox[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
    const GLboolean blending = glIsEnabled(GL_BLEND), stencilling = glIsEnabled(GL_STENCIL_TEST),
                    scissoring = glIsEnabled(GL_SCISSOR_TEST);
    GLfloat clearColour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    GLint clearStencil = 0;
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &clearStencil);

    bool ready = true;
    if (piece.target == Target::WithStencil) ready = StencilTarget.Ready(true);
    if (piece.target == Target::ColourOnly) ready = ColourTarget.Ready(false);
    if (piece.target != Target::Window) {
        glBindFramebuffer(GL_FRAMEBUFFER,
                          piece.target == Target::WithStencil ? StencilTarget.framebuffer : ColourTarget.framebuffer);
        glViewport(0, 0, TargetSide, TargetSide);
    }
    if (ready) {
        MakeQuads();
        glDisable(GL_SCISSOR_TEST);
        SetWay(piece.way);
        ActiveProgramState = StateNone;  // selected and bound even when it is the game's last selection
        piece.use.select();
        const ShaderProgram& p = ProgramRecord(piece.use.program);
        if (p.built) {
            Identity(p.projectionLocation);
            Identity(p.modelviewLocation);
            ForgetGivenUniforms();
        }
        if (piece.use.textured)
            DrawTexturedTriangles(Picture, TexturedArray, 6);
        else
            DrawTexturedTriangles(0, PlainArray, 6);
        // The corner is cleared again: nothing of the quad stays in the
        // window or the targets.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0xFF);
        glEnable(GL_SCISSOR_TEST);
        GLint drawn[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, drawn);
        glScissor(drawn[0], drawn[1], drawn[2] / 200 + 2, drawn[3] / 200 + 2);
        glClearColor(0, 0, 0, 0);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (piece.target != Target::Window) CopyAsKeptPicturesAre(piece.target);
    }

    // As it was found.
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    stencilling ? glEnable(GL_STENCIL_TEST) : glDisable(GL_STENCIL_TEST);
    scissoring ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
    glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    glClearStencil(clearStencil);
    // The matrices uploaded here are not the game's: the next selection
    // must upload its own.
    ActiveProgramState = StateNone;
    ForgetDrawBindings();
}

}  // namespace

int WarmUpPieceCount() { return int(Pieces().size()); }

bool WarmUpRendererStep() {
    const std::vector<Piece>& pieces = Pieces();
    if (Next >= pieces.size()) return true;
    DrawPiece(pieces[Next++]);
    NoteFrameEvent(FrameEventWarmUp);
    return Next >= pieces.size();
}

void ForgetWarmUpTargets() {
    StencilTarget.Free();
    ColourTarget.Free();
    if (Picture) glDeleteTextures(1, &Picture);
    Picture = 0;
    DeleteVertices(TexturedArray, TexturedBuffer);
    DeleteVertices(PlainArray, PlainBuffer);
}
