/*
 * Every mouse event passes through an ordered chain of tests, and the first one to take it ends
 * the walk. What lies on top is asked first: the lost game, the mode bar, the options overlay, the
 * message box, and last the display or the main menu. A true result keeps the event from the
 * world, so moving a test changes which part of the screen covers which.
 */
#include "ui/Interface.h"

#include <cstdlib>

#include "app/Commands.h"
#include "app/LoopState.h"
#include "app/ScreenMode.h"
#include "audio/Sound.h"
#include "ui/Hud.h"
#include "ui/Menu.h"
#include "ui/MenuQuestions.h"
#include "ui/MessageOverlay.h"
#include "ui/Messages.h"
#include "ui/Options.h"
#include "world/TilePlacement.h"
#include "world/World.h"

namespace {

// A long room drag that ends over the display is the world's to finish.
bool LongTileDrag() {
    // Cells are numbered row by row, so remainder and quotient by the width give column and row.
    // At width 20 a drag from cell 5 to cell 27 spans 2 columns and 1 row, 3 in all, which is not
    // long.
    const int width = GameWorld.Width > 0 ? GameWorld.Width : GridSize;
    if (DragStart < 0 || DragEnd < 0) return false;
    const int columns = std::abs(DragStart % width - DragEnd % width);
    const int rows = std::abs(DragStart / width - DragEnd / width);
    return columns + rows > DragGuardCells;
}

bool ModeBarClick(int button, double x, double y) {
    if (button != MouseLeft || !ModeBarVisible()) return false;
    const int slot = HudModeButtonAt(x, y);
    if (slot < 0 || (slot == 5 && !Debug)) return false;
    SetScreenMode(ModeOfModeBarSlot(slot));
    PlayEffect("Interface_Select.wav");
    return true;
}

}  // namespace

bool InterfaceClick(int kind, int button, double x, double y) {
    if (kind == MouseRelease) QuestionSeesRelease();
    if (GameLost) {
        if (ScreenTicks < LostGameLockTicks) return true;
        if (kind == MouseRelease) {
            GameLost = false;
            SetScreenMode(ModeMainMenu);
        }
    }
    if (kind == MouseRelease && LongTileDrag()) return false;
    if (kind == MouseRelease && ModeBarClick(button, x, y)) return true;
    if (MenuPanel == PanelOptions) {
        if (OptionsOverlayClick(kind, button, x, y)) return true;
        // Nothing under the open overlay is pressed or dragged.
        if (kind == MousePress || kind == MouseDrag) return true;
    }
    if (kind == MouseRelease && MessageOverlayHit(x, y)) {
        ClearMessages();
        return true;
    }
    if (IsInGameMode()) return HudClick(kind, button, x, y);
    if (ScreenMode == ModeMainMenu) return MenuClick(kind, button, x, y);
    return false;
}
