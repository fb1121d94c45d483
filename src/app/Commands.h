#pragma once
// Mouse and keyboard commands in interface coordinates.

enum MouseActions : int { MousePress = 0, MouseDrag = 1, MouseRelease = 2, MouseMotion = 4 };
enum MouseButtons : int { MouseLeft = -1, MouseRight = -2 };
enum KeyKinds : int { KeyPressed = 0, KeyReleased = 1 };

void MouseCommand(int action, int button, double x, double y);

// keyCode is the window library's key symbol (not a scan code).
void KeyCommand(int kind, int keyCode);

// The mouse wheel zooms by 0.025 a notch between 0.75 and 2.0, but not
// while a lesson runs.
void WheelZoom(bool up, bool down);
