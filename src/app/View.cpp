/*
 * Converts window sizes to view extents and pixels to interface coordinates; PixelToInterface
 * picks the larger side from the stored extents, so they must fit the size it is given.
 */
#include "app/View.h"

double CameraX = 0.0;
double CameraY = 0.0;
double CameraZoom = 1.0;
double ViewHalfWidth = 640.0;
double ViewHalfHeight = 480.0;
double WindowWidth = 640.0;
double WindowHeight = 480.0;

ViewExtents ComputeViewExtents(int width, int height) {
    if (width > height) return {100.0, 100.0 * height / width};
    if (height <= 0) return {100.0, 100.0};
    return {100.0 * width / height, 100.0};
}

void ApplyViewExtents(int width, int height) {
    ViewExtents e = ComputeViewExtents(width, height);
    ViewHalfWidth = e.halfWidth;
    ViewHalfHeight = e.halfHeight;
    WindowWidth = width;
    WindowHeight = height;
}

InterfacePoint PixelToInterface(int px, int py, int width, int height) {
    double s = ViewHalfWidth > ViewHalfHeight ? width / 2.0 : height / 2.0;
    if (s <= 0) s = 1;
    // In an 800 x 600 window s is 400, so pixel (800, 0) becomes (100, 75).
    return {(px - width / 2.0) / s * 100.0, ((height - py) - height / 2.0) / s * 100.0};
}
