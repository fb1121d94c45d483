#include <GL/glew.h>

#include "app/Files.h"
#include "app/LoopState.h"
#include "app/View.h"
#include "data/SpriteType.h"
#include "platform/ProgramDirectory.h"
#include "render/DrawHelpers.h"
#include "render/PictureDecodeAhead.h"
#include "render/Shaders.h"
#include "render/Texture.h"
#include "sprites/SpriteCells.h"
#include "text/TextMeshDraw.h"
#include "tutorial/Guide.h"
#include "tutorial/GuideGeometry.h"
#include "tutorial/GuideGl.h"
#include "tutorial/TutorialState.h"
#include "ui/HudLayout.h"

namespace {

// A vertexArray of 0 means nothing has been uploaded yet, which the draw code tests before using a
// shape. The count is in vertices, not floats.
struct Shape {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    int count = 0;
};

// Everything the guide draws, made on first use and refilled every frame.
struct GuideShapes {
    Shape dimming;
    Shape speechBox;
    Shape pageArrow;
    Shape pieces[GuidePieceCount];
    Shape subject;
    Shape pointer;
    // Both flags are settled in GuidePrepare and read in GuideDraw, so the drawing agrees with the
    // uploaded quads.
    bool subjectShown = false;
    bool eyelidsShown = true;
};
GuideShapes Shapes;

unsigned PieceTextures[GuidePieceCount] = {};
unsigned ArrowTexture = 0;
// Bob's pieces in order, then the arrow. Some 12 MB of pictures: read on
// the first speech they froze that frame, so the loading screen reads them
// one a pass instead.
int PicturesLoaded = 0;

const char* PictureName(int k) { return k < GuidePieceCount ? GuidePiecePictures[k] : "PokeArrow.png"; }

// False when all are in, or when the next is still being decoded ahead and
// may be left for later.
bool LoadNextPicture(bool waitForDecoding = true) {
    if (PicturesLoaded > GuidePieceCount) return false;
    const std::string path = AssetPath(PictureName(PicturesLoaded));
    if (!waitForDecoding && PictureWaitsAhead(path)) return false;
    const unsigned texture = LoadTextureClamp(path);
    if (PicturesLoaded < GuidePieceCount)
        PieceTextures[PicturesLoaded] = texture;
    else
        ArrowTexture = texture;
    ++PicturesLoaded;
    return true;
}

// Whatever the loading screen left (a loading over in fewer passes).
void LoadTextures() {
    while (LoadNextPicture()) {
    }
}

// Sixteen floats are four corners of x, y, u and v.
void UploadQuad(Shape& shape, const GuideQuad& q) {
    UploadTexturedVertices(shape.vertexArray, shape.vertexBuffer, q.v, 16);
    shape.count = 4;
}

// Two floats per vertex: the speech box's 268 floats become 134 vertices.
void UploadFan(Shape& shape, const std::vector<float>& xy) {
    UploadPlainVertices(shape.vertexArray, shape.vertexBuffer, xy.data(), xy.size());
    shape.count = int(xy.size() / 2);
}

// Chooses no program; the caller sets the colour first.
void DrawPlain(const Shape& shape, GLenum mode) {
    if (shape.vertexArray == 0) return;
    glBindVertexArray(shape.vertexArray);
    glDrawArrays(mode, 0, shape.count);
}

void Place(TextMesh& mesh, double size, double x, double y) {
    if (mesh.size != float(size) || mesh.x != float(x) || mesh.y != float(y)) {
        mesh.size = float(size);
        mesh.x = float(x);
        mesh.y = float(y);
        mesh.rebuildRequest = true;
    }
}

void PreparePointer(int slot) {
    const double W = ViewHalfWidth;
    const double m = CurrentHudLayout().ModeButton(slot).CentreY();
    const std::array<float, 24> v = ModePointerTriangles(W, m, GuideTicks);
    UploadTexturedVertices(Shapes.pointer.vertexArray, Shapes.pointer.vertexBuffer, v.data(), v.size());
    Shapes.pointer.count = 6;
    SetText(PointerLabel, PointerLabelText(slot));
    const double t = 0.09 * W;
    // The label is anchored clear of the arrow's whole swing. With W = 200, t is 18 and the anchor
    // is at 155, while the arrow's left edge moves between 164 and 158.
    Place(PointerLabel, 0.06 * W, W - 2.5 * t, m - t / 4.0);
    LayoutTextRight(PointerLabel);
}

}  // namespace

ReadStep LoadGuidePicturesStep(bool waitForDecoding) {
    if (GuidePicturesReady()) return ReadStep::AllIn;
    if (!LoadNextPicture(waitForDecoding)) return ReadStep::Later;
    return GuidePicturesReady() ? ReadStep::AllIn : ReadStep::Read;
}

std::vector<std::string> GuidePicturePaths() {
    std::vector<std::string> paths;
    for (int k = PicturesLoaded; k <= GuidePieceCount; ++k) paths.push_back(AssetDirectory() + PictureName(k));
    return paths;
}

bool GuidePicturesReady() { return PicturesLoaded > GuidePieceCount; }

void GuidePrepare() {
    DiagStep = 2005;
    LoadTextures();
    const double W = ViewHalfWidth, H = ViewHalfHeight;
    const int slot = PointerSlotShown(TutorialStep, ScreenMode);
    if (slot >= 0) {
        PreparePointer(slot);
        return;
    }
    const float dim[8] = {float(-3 * W), float(3 * H), float(-3 * W), float(-3 * H),
                          float(3 * W),  float(3 * H), float(3 * W),  float(-3 * H)};
    UploadPlainVertices(Shapes.dimming.vertexArray, Shapes.dimming.vertexBuffer, dim, 8);
    Shapes.dimming.count = 4;
    if (GuideSlide < -1.0f) {
        LayOutEscHint();
        return;
    }
    const double L = GuideSlideOffset(GuideSlide, H);
    UploadFan(Shapes.speechBox, SpeechBoxFan(W, H, L));
    UploadQuad(Shapes.pageArrow, PageArrowQuad(W, H, L, GuideTicks));

    AdvanceGuideFigure(GuideFigure);
    const auto pieces = GuideFigureQuads(GuideFigure, W, H, L);
    for (int i = 0; i < GuidePieceCount; ++i) UploadQuad(Shapes.pieces[i], pieces[size_t(i)]);
    Shapes.eyelidsShown = EyelidsShown(GuideFigure);
    Shapes.subjectShown = GuideSubject != nullptr;
    if (Shapes.subjectShown) UploadQuad(Shapes.subject, GuideSubjectQuad(SpriteFrameQuad(*GuideSubject, -1), W, L));

    LayOutGuideTexts(L);
}

void GuideDraw() {
    DiagStep = 2006;
    if (PointerSlotShown(TutorialStep, ScreenMode) >= 0) {
        if (Shapes.pointer.vertexArray == 0) return;
        UseNormalFastScreen();
        DrawTexturedTriangles(ArrowTexture, Shapes.pointer.vertexArray, Shapes.pointer.count);
        DrawTextMesh(PointerLabel);
        return;
    }
    if (GuideSlide >= -1.0f && Shapes.speechBox.vertexArray != 0) {
        // The game is dimmed (black at the dim alpha) and the grey box
        // (half grey, half see-through) lies over most of it. Where the box
        // is, both go on in one blend: a pixel p becomes
        // 0.25 + 0.5 (1 - dim) p either way, for the software renderer a
        // whole layer less to blend.
        const float dim = float(GuideDimAlpha(GuideSlide));
        const float boxAlpha = 0.5f + 0.5f * dim;

        // The grey box marks its pixels in the stencil; the figure and the
        // texts are then kept inside it, so he rises out of its bottom edge.
        glEnable(GL_STENCIL_TEST);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glStencilFunc(GL_GEQUAL, 20, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        const float grey = 0.25f / boxAlpha;
        UseDrawColor(Rgba{grey, grey, grey, boxAlpha});
        DrawPlain(Shapes.speechBox, GL_TRIANGLE_FAN);

        // The dimming everywhere else.
        glStencilFunc(GL_EQUAL, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        UseDrawColor(Rgba{0.0f, 0.0f, 0.0f, dim});
        DrawPlain(Shapes.dimming, GL_TRIANGLE_STRIP);

        // Inside the box only; the stencil is only read from here on.
        glStencilFunc(GL_LEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        UseNormalFastScreen();
        for (int i = 0; i < GuidePieceCount; ++i) {
            if (i == PieceEyelids && !Shapes.eyelidsShown) continue;
            DrawTexturedStrip(PieceTextures[i], Shapes.pieces[i].vertexArray, Shapes.pieces[i].count);
        }
        if (Shapes.subjectShown && GuideSubject != nullptr)
            DrawTexturedStrip(GuideSubject->Texture, Shapes.subject.vertexArray, Shapes.subject.count);

        DrawTextMeshScrolled(GuideText);
        UseNormalFastScreen();
        DrawTextMesh(GuideName);
        DrawTextMeshColored(GuideLabel);
        if (GuidePage + 1 < GuidePageBreaks()) {
            UseColorShiftScreen(Rgba{10.0f, 10.0f, 10.0f, 1.0f});
            DrawTexturedStrip(ArrowTexture, Shapes.pageArrow.vertexArray, Shapes.pageArrow.count);
        }
        glDisable(GL_STENCIL_TEST);
    }
    if (EscHintShown(TutorialStep)) {
        UseNormalFastScreen();
        DrawTextMesh(EscHint);
    }
}
