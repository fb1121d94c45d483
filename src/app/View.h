#pragma once
// The view: where the camera looks and how large the window is in world
// units. The window's larger side always spans 200 units at zoom 1.

extern double CameraX;          // the world point at the view centre is (-CameraX, -CameraY)
extern double CameraY;
extern double CameraZoom;       // 0.75 to 2.0
extern double ViewHalfWidth;    // holds the windowed size until SetViewScale runs
extern double ViewHalfHeight;
extern double WindowWidth;      // window size in pixels, as doubles
extern double WindowHeight;

struct ViewExtents {
    double halfWidth;
    double halfHeight;
};

// The view extents for a window of the given pixel size.
ViewExtents ComputeViewExtents(int width, int height);

// Stores the extents and window size of ComputeViewExtents in the globals.
void ApplyViewExtents(int width, int height);

struct InterfacePoint {
    double x;
    double y;
};

// Window pixels (origin top-left, y down) to interface coordinates (origin
// at the centre, y up, the larger side from -100 to 100).
InterfacePoint PixelToInterface(int px, int py, int width, int height);
