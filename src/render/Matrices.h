#pragma once
// The two shared matrices, the view tests and the vertex layout.
//
// Everything here except SetViewportProjection is plain arithmetic on the
// view globals, kept inline in this header so the GL-free core (spawning
// asks IsTileOnScreen, the sprite code asks IsWorldRectVisible) and the
// drawing code share one definition without the core linking GL.
#include "app/View.h"
#include "world/World.h"

// Column-major 4 x 4, uploaded by every program selection. There is no
// matrix stack: each selection overwrites them.
inline float ProjectionMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
inline float ModelviewMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The viewport size last set by SetViewportProjection, so off-screen drawing
// can put it back afterwards.
inline float ViewportWidth = 0.0f;
inline float ViewportHeight = 0.0f;

// Vertex layout shared by every drawable: (x, y, u, v) floats, position at
// attribute 0, texture coordinates at attribute 3. Untextured geometry is
// (x, y) only.
enum VertexLayout : int {
    PositionAttribute = 0,
    TexCoordAttribute = 3,
    TexturedVertexStride = 16,
    TexCoordOffset = 8,
    PlainVertexStride = 8,
};

// The orthographic projection for extents l..r, b..t, n..f.
inline void OrthographicProjection(float* m, double l, double r, double b, double t, double n, double f) {
    for (int i = 0; i < 16; ++i) m[i] = 0.0f;
    m[0] = float(2.0 / (r - l));
    m[5] = float(2.0 / (t - b));
    m[10] = float(-1.0 / (f - n));
    m[12] = float(-(l + r) / (r - l));
    m[13] = float(-(b + t) / (t - b));
    m[14] = float(-(n / (f - n)));
    m[15] = 1.0f;
}

inline void TranslationModelview(float tx, float ty) {
    for (int i = 0; i < 16; ++i) ModelviewMatrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    ModelviewMatrix[12] = tx;
    ModelviewMatrix[13] = ty;
}

// Depth z maps to 0.5 z + 0.5 in every set; nothing tests depth, but the
// range must stay inside the clip volume.
inline void ProjectionWithFixedDepth(double l, double r, double b, double t) {
    OrthographicProjection(ProjectionMatrix, l, r, b, t, 1.0, -1.0);
    ProjectionMatrix[10] = 0.5f;
    ProjectionMatrix[14] = 0.5f;
}

// The world: the view extents scaled by the zoom, shifted by (tx, ty).
inline void SetWorldMatrices(float tx, float ty) {
    ProjectionWithFixedDepth(-ViewHalfWidth * CameraZoom, ViewHalfWidth * CameraZoom, -ViewHalfHeight * CameraZoom,
                             ViewHalfHeight * CameraZoom);
    TranslationModelview(tx, ty);
}

// The interface: the view extents without zoom.
inline void SetScreenMatrices(float tx, float ty) {
    ProjectionWithFixedDepth(-ViewHalfWidth, ViewHalfWidth, -ViewHalfHeight, ViewHalfHeight);
    TranslationModelview(tx, ty);
}

// Set A: the whole 128 x 128 property, camera ignored, for the save-game
// picture drawn into a 2048 x 2048 target.
inline void SetFixedMatricesA() {
    ProjectionWithFixedDepth(-1350.0, 1350.0, -50.0, 1300.0);
    TranslationModelview(0.0f, 0.0f);
}

// Set B: -100..100 both ways, to shrink that picture into 256 x 256.
inline void SetFixedMatricesB() {
    ProjectionWithFixedDepth(-100.0, 100.0, -100.0, 100.0);
    TranslationModelview(0.0f, 0.0f);
}

// The view's edges in the world, worked out once for a loop of tests.
struct ViewEdges {
    double left, right, bottom, top;
};
inline ViewEdges CurrentViewEdges() {
    return {-ViewHalfWidth * CameraZoom - CameraX, ViewHalfWidth * CameraZoom - CameraX,
            -ViewHalfHeight * CameraZoom - CameraY, ViewHalfHeight * CameraZoom - CameraY};
}

// True when the world rectangle reaches into the view; touching an edge
// counts as visible.
inline bool ReachesInto(const ViewEdges& v, double xMin, double yMin, double xMax, double yMax) {
    return xMax >= v.left && xMin <= v.right && yMax >= v.bottom && yMin <= v.top;
}
inline bool IsWorldRectVisible(double xMin, double yMin, double xMax, double yMax) {
    return ReachesInto(CurrentViewEdges(), xMin, yMin, xMax, yMax);
}

// True when the cell's reference point lies strictly inside the view grown
// by a tenth, so spawns just off screen still count as unseen.
inline bool IsTileOnScreen(int cellIndex) {
    int column = cellIndex % GridSize;
    int row = cellIndex / GridSize;
    double x = CellStepX * (column - row);
    double y = CellStepY * (column + row);
    double e = 1.1 * CameraZoom;
    return x < e * ViewHalfWidth - CameraX && x > -CameraX - e * ViewHalfWidth && y < e * ViewHalfHeight - CameraY &&
           y > -CameraY - e * ViewHalfHeight;
}

// Sets the GL viewport (0, 0, width, height), remembers its size and makes
// ProjectionMatrix the orthographic projection of the extents times the
// zoom. Needs a GL context.
void SetViewportProjection(float viewportWidth, float viewportHeight, float l, float r, float b, float t, float n,
                           float f);

// The in-game backdrop: a screen-space quad of +-300 units tiled with
// "BackgroundGame.png", drawn before the world; it ignores camera and zoom.
void DrawBackground();
// Reads its picture and makes its quad, if not yet done; the loading screen
// does it, so the first frame of a game does not.
void PrepareBackground();
