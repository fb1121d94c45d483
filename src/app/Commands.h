#pragma once
// Mouse and keyboard commands in interface coordinates.

enum MouseActions : int { MousePress = 0, MouseDrag = 1, MouseRelease = 2, MouseMotion = 4 };
enum MouseButtons : int { MouseLeft = -1, MouseRight = -2 };
enum KeyKinds : int { KeyPressed = 0, KeyReleased = 1 };

// Where the pointer is and what the right button is doing.
struct PointerState {
    double lastX = 0, lastY = 0;            // zoomed point of the previous command
    double worldX = 0, worldY = 0;          // the world point under the pointer
    double interfaceX = 0, interfaceY = 0;  // the unscaled point of the last mouse command
    double rightPressX = 0, rightPressY = 0;
    double dragOriginX = 0, dragOriginY = 0;
    double pageScroll = 0;                  // scrolls the credits and help pages
    int modeBeforeHelp = 10;
};
extern PointerState Pointer;

// A right press and release closer than this is a click, not a drag.
constexpr double RightClickThreshold = 0.0625;
bool IsRightClick(double pressX, double pressY, double releaseX, double releaseY);

// The developer toggle (Q with Debug): the arrows tune the doors' ColWall
// offsets instead of their RowWall ones, and walls are drawn half
// see-through.
extern bool DeveloperToggle;

void MouseCommand(int action, int button, double x, double y);

// The world point under a pointer that has not moved while the camera or
// the zoom changed (scrolling, centring, the wheel): recomputed from the
// last interface point, so the keys and the placement preview act where
// the pointer is now.
void UpdatePointerWorld();

// keyCode is the window library's key symbol (not a scan code).
void KeyCommand(int kind, int keyCode);

// The mouse wheel zooms by 0.025 a notch between 0.75 and 2.0, but not
// while a lesson runs; on the help page it scrolls the page.
void WheelZoom(bool up, bool down);

// The edge flags from an unscaled interface point: within 5 % of a side.
void UpdateEdgeFlags(double x, double y);
