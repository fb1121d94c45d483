/*
 * Shows loading progress as a framed bar with the guide's texts. LoadingPrepare reads the loader's
 * counter, rebuilds the three bar shapes and uploads them into shared fans; LoadingDraw paints
 * whatever those fans hold, so preparation comes first in each pass.
 */
#include <GL/glew.h>

#include <string>

#include "app/LoopState.h"
#include "app/View.h"
#include "data/DataCatalogue.h"
#include "render/DrawHelpers.h"
#include "render/Shaders.h"
#include "text/TextMeshDraw.h"
#include "tutorial/Guide.h"
#include "tutorial/GuideGeometry.h"
#include "tutorial/GuideGl.h"

namespace {

struct Fan {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    int count = 0;
};
Fan Frame, Mask, Fill;

void Upload(Fan& fan, const std::vector<float>& xy) {
    UploadPlainVertices(fan.vertexArray, fan.vertexBuffer, xy.data(), xy.size());
    // Two floats make one vertex: 8 floats give a count of 4.
    fan.count = int(xy.size() / 2);
}

void Draw(const Fan& fan) {
    // Zero means nothing has been uploaded yet.
    if (fan.vertexArray == 0) return;
    glBindVertexArray(fan.vertexArray);
    glDrawArrays(GL_TRIANGLE_FAN, 0, fan.count);
}

// The share of the pictures loaded so far, as the loader counted it in its
// last step.
double LoadedShare() {
    // Tile types count twice: 10 doors, 20 sprites and 35 tiles total 100, so a counter of 25
    // gives 0.25.
    const size_t total = Catalogue.DoorTypes.size() + Catalogue.SpriteTypes.size() + 2 * Catalogue.TileTypes.size();
    if (total == 0) return 1.0;
    return double(Catalogue.ProgressCounter) / double(total);
}

}  // namespace

void LoadingPrepare() {
    LoadGuidePicturesStep(false);
    const LoadingBarShapes bar = LoadingBar(ViewHalfWidth, LoadedShare());
    Upload(Frame, bar.frame);
    Upload(Mask, bar.mask);
    Upload(Fill, bar.fill);
    LayOutLoadingTexts();
}

void LoadingDraw() {
    const float grey = 138.0f / 255.0f;
    UseDrawColor(Rgba{grey, grey, grey, 1.0f});
    // The mask marks the inside of the frame, so the frame draws as a ring.
    glEnable(GL_STENCIL_TEST);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    // The mask must leave only stencil ones, no visible colour.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    Draw(Mask);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Only pixels the mask left at 0 pass.
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    Draw(Frame);
    // Left on, the test would reject the fill wherever the mask wrote 1.
    glDisable(GL_STENCIL_TEST);
    UseDrawColor(Rgba{230.0f / 255.0f, 23.0f / 255.0f, 197.0f / 255.0f, 1.0f});
    Draw(Fill);
    UseNormalFastScreen();
    DrawTextMesh(GuideText);
    DrawTextMesh(GuideName);
}
