#include "app/Commands.h"

#include "app/LoopState.h"
#include "app/View.h"
#include "platform/CrashComment.h"
#include "tutorial/TutorialState.h"

void MouseCommand(int action, int button, double x, double y) {
    DiagSection = DiagMouseCommand;
    DiagStep = 0;
    LastMouseAction = action;
    LastPointerX = x;
    LastPointerY = y;
}

void KeyCommand(int kind, int keyCode) {}

void WheelZoom(bool up, bool down) {
    if (TutorialStep != 0) return;
    if (up) {
        CameraZoom += 0.025;
        if (CameraZoom > 2.0) CameraZoom = 2.0;
    } else if (down) {
        CameraZoom -= 0.025;
        if (CameraZoom < 0.75) CameraZoom = 0.75;
    }
}
