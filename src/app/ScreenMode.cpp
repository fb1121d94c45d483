#include "app/ScreenMode.h"

#include "app/Commands.h"
#include "app/LoopState.h"
#include "haunting/Placement.h"
#include "sprites/PlacementPreview.h"
#include "ui/Hud.h"
#include "ui/ItemBar.h"
#include "ui/Messages.h"
#include "world/Doors.h"
#include "world/Props.h"
#include "world/TilePlacement.h"

namespace {
ScreenSwitchHooks Hooks;
}  // namespace

bool IsInGameMode() {
    return (ScreenMode >= 0 && ScreenMode <= 4) || ScreenMode == ModeGhost || ScreenMode == ModeRetired;
}

bool IsPlayMode() { return (ScreenMode >= 0 && ScreenMode <= 4) || ScreenMode == ModeGhost; }

void SetScreenSwitchHooks(ScreenSwitchHooks hooks) { Hooks = hooks; }

void PrepareFrameIfInstalled() {
    if (Hooks.prepareFrame) Hooks.prepareFrame();
}

void SetScreenMode(int mode) {
    ScreenMode = mode;
    ScreenModeCopy = mode;
    FirstItemKey = 0;
    HoveredTrait = -1;
    // The item bar of the new mode starts on its first page, a placement
    // preview is dropped, and every half-finished pointer gesture (door
    // hover, tile drag, trait hover, page scroll, highlighted cells, the
    // selected object) is forgotten.
    if (Hooks.dropPageTexture) Hooks.dropPageTexture();
    PlacementPreview.reset();
    DoorHoverKind = HoverNothing;
    ResetTileDrag();
    Pointer.pageScroll = 0;
    ClearHighlights();
    SelectedProp = nullptr;
    CarryingProp = false;
    // Back in the menu the game's last word is stale: it must not greet
    // the next game started or loaded.
    if (mode == ModeMainMenu) ClearMessages();
    PrepareFrameIfInstalled();
}
