#pragma once
// Moving the camera: by the screen edges, the arrow keys and the right-button
// drag. The view's centre stays over cells 0 to 123 in both grid directions.

struct CameraScrollState {
    bool edgeLeft = false, edgeRight = false, edgeBottom = false, edgeTop = false;
    bool arrowLeft = false, arrowRight = false, arrowDown = false, arrowUp = false;
    bool rightHeld = false;
    double scrollSpeed = 2.0;  // world units a tick, 1 to 5
    bool edgeScrolling = true;
};
extern CameraScrollState CameraScroll;

// A step that would take the view's centre off the grid is dropped whole.
void MoveCamera(double dx, double dy);

// Space: the camera looks at the middle of the house and the ghost is
// sent there.
void CentreCamera();

// The tick's scrolling: by the edges (unless the right button is held and
// only with edge scrolling on), then by the arrow keys.
void ScrollCameraForTick();

// Speed keys: ] steps 0 -> 2 -> 4 -> 8, [ steps 8 -> 4 -> 2 -> 0 -> -1 -> -2 -> -3.
void SpeedUp();
void SlowDown();
