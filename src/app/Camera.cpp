/*
 * Moves the view and steps the game speed. CameraX and CameraY hold the negated world point at the
 * view's centre, so looking right or up lowers them.
 */
#include "app/Camera.h"

#include "app/LoopState.h"
#include "app/View.h"
#include "haunting/Ghost.h"
#include "world/World.h"

CameraScrollState CameraScroll;

void MoveCamera(double dx, double dy) {
    // i and j are roughly the negated column and row of the cell at the
    // view's centre.
    double u = -2.0 * CameraX - 4.0 * CameraY;
    double v = 2.0 * CameraX - 4.0 * CameraY;
    // CameraX 0 and CameraY -1000 give i = -99 and j = -98. The limits test the position before
    // the step, so one step may overshoot the edge; after that, steps further out are refused.
    int i = int((u - 20.0) / -40.12);
    int j = int((v - 20.0) / -40.21);
    if ((dx < 0 && i >= -123 && j <= 0) || (dx > 0 && i <= 0 && j >= -123)) CameraX += dx;
    if ((dy < 0 && j >= -123 && i >= -123) || (dy > 0 && j <= 0 && i <= 0)) CameraY += dy;
}

void ScrollCameraForTick() {
    const CameraScrollState& s = CameraScroll;
    double step = s.scrollSpeed;
    if (!s.rightHeld && s.edgeScrolling) {
        double dx = (s.edgeLeft ? step : 0.0) - (s.edgeRight ? step : 0.0);
        double dy = (s.edgeBottom ? step : 0.0) - (s.edgeTop ? step : 0.0);
        MoveCamera(dx, dy);
    }
    // Arrows add to edge scrolling: at speed 2, both pointing the same way move 4 in a tick.
    // Opposite arrows cancel out.
    if (s.arrowLeft || s.arrowRight || s.arrowDown || s.arrowUp) {
        double dx = (s.arrowLeft ? step : 0.0) - (s.arrowRight ? step : 0.0);
        double dy = (s.arrowDown ? step : 0.0) - (s.arrowUp ? step : 0.0);
        MoveCamera(dx, dy);
    }
}

// Below zero it climbs by one, -3 to -2. Even at 8, the countdown is cleared.
void SpeedUp() {
    if (GameSpeed == 0) GameSpeed = 2;
    else if (GameSpeed == 2) GameSpeed = 4;
    else if (GameSpeed == 4) GameSpeed = 8;
    else if (GameSpeed < 8) GameSpeed += 1;
    SlowMotionCountdown = 0;
}

void SlowDown() {
    if (GameSpeed == 8) GameSpeed = 4;
    else if (GameSpeed == 4) GameSpeed = 2;
    else if (GameSpeed == 2) GameSpeed = 0;
    else if (GameSpeed == 0) GameSpeed = -1;
    else if (GameSpeed >= -2) GameSpeed -= 1;
    SlowMotionCountdown = 0;
}

void CentreCamera() {
    const HouseBoundsRect& b = GameWorld.HouseBounds;
    // Whole-number middle: columns 10 and 21 give 15.
    const int a = (b.minCol + b.maxCol) / 2;
    const int c = (b.minRow + b.maxRow) / 2;
    const double x = CellStepX * (a - c), y = CellStepY * (a + c);
    CameraX = -x;
    CameraY = -y;
    if (Ghost) GhostMoveTo(x, y);
}
