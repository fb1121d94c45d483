#include "app/Commands.h"

#include <cmath>
#include <cstdio>

#include "app/Camera.h"
#include "app/KeyCodes.h"
#include "app/LoopState.h"
#include "app/ScreenMode.h"
#include "app/View.h"
#include "platform/CrashComment.h"
#include "tutorial/TutorialState.h"

PointerState Pointer;

namespace {
bool IsArrow(int key) { return key == Keys::Left || key == Keys::Right || key == Keys::Down || key == Keys::Up; }

void SetArrow(int key, bool held) {
    if (key == Keys::Left) CameraScroll.arrowLeft = held;
    if (key == Keys::Right) CameraScroll.arrowRight = held;
    if (key == Keys::Down) CameraScroll.arrowDown = held;
    if (key == Keys::Up) CameraScroll.arrowUp = held;
}

// The mode keys of the tool bar.
int ModeForKey(int key) {
    switch (key) {
        case '1': return ModeGhost;
        case '2': return ModeScareTrap;
        case '3': return ModeProp;
        case '4': return ModeTile;
        case '5': return ModeDoor;
        case '0': return Debug ? ModeSprite : -1;
        default: return -1;
    }
}

void RightButton(int action, double zx, double zy) {
    if (!IsInGameMode()) return;
    if (action == MousePress) {
        Pointer.rightPressX = Pointer.dragOriginX = zx;
        Pointer.rightPressY = Pointer.dragOriginY = zy;
    } else if (action == MouseDrag) {
        MoveCamera((zx - Pointer.dragOriginX) * CameraZoom, (zy - Pointer.dragOriginY) * CameraZoom);
        Pointer.dragOriginX = zx;
        Pointer.dragOriginY = zy;
    }
}
}  // namespace

void UpdateEdgeFlags(double x, double y) {
    CameraScroll.edgeLeft = CameraScroll.edgeRight = CameraScroll.edgeBottom = CameraScroll.edgeTop = false;
    if (x > 0.95 * ViewHalfWidth) CameraScroll.edgeRight = true;
    else if (x < -0.95 * ViewHalfWidth) CameraScroll.edgeLeft = true;
    if (y < -0.95 * ViewHalfHeight) CameraScroll.edgeBottom = true;
    else if (y > 0.95 * ViewHalfHeight) CameraScroll.edgeTop = true;
}

void MouseCommand(int action, int button, double x, double y) {
    LastPointerX = x;
    LastPointerY = y;
    double zx = x * CameraZoom, zy = y * CameraZoom;
    Pointer.worldX = zx - CameraX;
    Pointer.worldY = zy - CameraY;
    DiagSection = DiagMouseCommand;
    DiagStep = 0;
    LastMouseAction = action;

    Pointer.pageScroll += zy - Pointer.lastY;
    Pointer.lastX = zx;
    Pointer.lastY = zy;

    if (button >= 0) button = MouseLeft;
    if (button == MouseRight) {
        if (action == MousePress) CameraScroll.rightHeld = true;
        if (action == MouseRelease) CameraScroll.rightHeld = false;
    }

    if (ScreenMode == ModeCredits && action == MouseRelease) SetScreenMode(ModeMainMenu);

    if (!CameraScroll.rightHeld && action != MouseRelease) UpdateEdgeFlags(x, y);

    if (button == MouseRight) {
        RightButton(action, zx, zy);
        return;
    }
    if (ScreenMode == ModeRetired) std::printf("This Function No Long Workers 8394\n");
}

void KeyCommand(int kind, int key) {
    if (!FramePrepared) return;
    if (kind == KeyReleased) {
        if (IsArrow(key)) SetArrow(key, false);
    } else if (IsArrow(key)) {
        SetArrow(key, true);
    }

    if (TutorialStep != 0 && !(TutorialStep >= 4 && TutorialStep <= 7)) return;

    if (ScreenMode == ModeIntroVideo) ScreenMode = ModeMainMenu;

    if (kind == KeyReleased) {
        if (ScreenMode == ModeHelp) {
            SetScreenMode(Pointer.modeBeforeHelp);
            Pointer.modeBeforeHelp = ModeHelp;
            return;
        }
        if (key == Keys::F1) {
            Pointer.modeBeforeHelp = ScreenMode;
            SetScreenMode(ModeHelp);
            return;
        }
        int mode = ModeForKey(key);
        if (mode >= 0 && IsPlayMode()) SetScreenMode(mode);
        if (key == Keys::LeftBracket) SlowDown();
        if (key == Keys::RightBracket) SpeedUp();
        if (key == Keys::Equals && TutorialStep != 0) {
            if (CameraZoom < 2.0) CameraZoom += 0.1;
            else CameraZoom = 2.0;
        }
        if (key == Keys::Minus && TutorialStep != 0) {
            CameraZoom -= 0.1;
            if (CameraZoom < 0.75) CameraZoom = 0.75;
        }
        if (key == Keys::Tab) Paused = !Paused;
    }
}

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
