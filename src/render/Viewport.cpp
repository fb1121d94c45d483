/*
 * Sets the GL viewport, records its size and builds the projection; with CameraZoom 2, sides of
 * -10 to 10 become -20 to 20.
 */
#include <GL/glew.h>

#include "render/Matrices.h"

void SetViewportProjection(float viewportWidth, float viewportHeight, float l, float r, float b, float t, float n,
                           float f) {
    glViewport(0, 0, int(viewportWidth), int(viewportHeight));
    ViewportWidth = viewportWidth;
    ViewportHeight = viewportHeight;
    double z = CameraZoom;
    OrthographicProjection(ProjectionMatrix, l * z, r * z, b * z, t * z, n, f);
}
