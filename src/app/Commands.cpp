#include "app/Commands.h"

#include <cmath>
#include <cstdio>

#include "app/Camera.h"
#include "app/KeyCodes.h"
#include "app/LoopState.h"
#include "app/ScreenMode.h"
#include "app/ScrollingPage.h"
#include "app/View.h"
#include "audio/Music.h"
#include "audio/Sound.h"
#include "data/DataCatalogue.h"
#include "haunting/Bulldozer.h"
#include "haunting/EconomyState.h"
#include "haunting/Ghost.h"
#include "haunting/Placement.h"
#include "platform/CrashComment.h"
#include "save/SaveGame.h"
#include "sprites/PathSearch.h"
#include "sprites/PlacementPreview.h"
#include "sprites/SpriteLife.h"
#include "tutorial/Guide.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialState.h"
#include "ui/Interface.h"
#include "ui/MenuQuestions.h"
#include "ui/Messages.h"
#include "world/DevOffsets.h"
#include "world/Doors.h"
#include "world/Props.h"
#include "world/TilePlacement.h"
#include "world/World.h"
#include "world/WorldDrawOptions.h"

PointerState Pointer;
bool DeveloperToggle = false;

namespace {
int DeveloperPathStart = 0;  // the cell the last P key remembered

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

// The grid cell under a world point, or -1 off the grid.
int CellUnder(double worldX, double worldY) {
    const GridPos p = CellAt(worldX, worldY);
    if (p.col < 0 || p.row < 0 || p.col >= GameWorld.Width || p.row >= GameWorld.Height) return -1;
    return p.row * GameWorld.Width + p.col;
}

// A right click on a person: the lesson stops and the guide tells who
// they are. Answers whether a person stood there.
bool InspectPerson(double worldX, double worldY) {
    return ExplainPersonAt(worldX + CameraX, worldY + CameraY);
}

// A right press and release close together: what the click means depends
// on the mode.
void RightClick(double zx, double zy) {
    const double wx = zx - CameraX, wy = zy - CameraY;
    if (ScreenMode == ModeSprite) RemovePropCommand(Pointer.worldX, Pointer.worldY);
    if (ScreenMode == ModeGhost) {
        InspectPerson(wx, wy);
        return;
    }
    if (ScreenMode == ModeProp || ScreenMode == ModeScareTrap) {
        if (!InspectPerson(wx, wy)) SelectOrMoveProp(2, zx, zy);
        return;
    }
    if (!InspectPerson(wx, wy)) RemovePropCommand(Pointer.worldX, Pointer.worldY);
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
    } else if (action == MouseRelease) {
        if (IsRightClick(Pointer.rightPressX, Pointer.rightPressY, zx, zy)) RightClick(zx, zy);
    }
}

void LeftButton(int action, double zx, double zy) {
    const double wx = zx - CameraX, wy = zy - CameraY;
    switch (ScreenMode) {
        case ModeTile:
            PlaceTiles(action, zx, zy);
            break;
        case ModeSprite:
        case ModeProp:
        case ModeScareTrap:
            PlaceSelected(action, wx, wy);
            break;
        case ModeDoor:
            DoorTool(action, zx, zy);
            break;
        case ModeGhost:
            InspectAt(action, wx, wy);
            if (action == MouseRelease) GhostMoveTo(wx, wy);
            break;
        case ModeRetired:
            std::printf("This Function No Long Workers 8394\n");
            break;
        default:
            break;
    }
}

// The state a developer checks while trying the controls: mode, speed,
// pause and the zoom in hundredths.
void PrintDeveloperCounters() {
    std::printf("%i,%i,%i,%i\n", ScreenMode, GameSpeed, Paused ? 1 : 0, int(std::lround(CameraZoom * 100.0)));
    std::fflush(stdout);
}

// Shows the drawing values of what the developer is tuning: the chosen
// sprite type in the placing modes, the selected door type in Door mode.
void ShowDrawingValues() {
    char text[300];
    if (ScreenMode == ModeDoor && SelectedDoorType != nullptr) {
        const DoorType& d = *SelectedDoorType;
        std::snprintf(text, sizeof text, "Name - %s, XL = %f, YL = %f, XR = %f, YR = %f, W = %f, H =%f",
                      d.Name.c_str(), d.SludgeX_L, d.SludgeY_L, d.SludgeX_R, d.SludgeY_R, d.Width, d.Height);
        ShowMessageAtTop(text, 2147483647.0);
    } else if (ScreenMode >= ModeSprite && ScreenMode <= ModeScareTrap && PlacementChoice != nullptr) {
        const SpriteType& t = *PlacementChoice;
        std::snprintf(text, sizeof text, "Name - %s, X = %f, Y = %f, W = %f, H =%f", t.Name.c_str(), t.SludgeX,
                      t.SludgeY, t.Width, t.Height);
        ShowMessageAtTop(text, 2147483647.0);
    }
}

// W and S grow and shrink the tuned picture by a tenth of a unit.
void ResizeTuned(double step) {
    if (ScreenMode == ModeDoor && SelectedDoorType != nullptr) {
        SelectedDoorType->Width += step;
        SelectedDoorType->Height += step;
    } else if (ScreenMode >= ModeSprite && ScreenMode <= ModeScareTrap && PlacementChoice != nullptr) {
        PlacementChoice->Width += step;
        PlacementChoice->Height += step;
    } else {
        return;
    }
    ShowDrawingValues();
    PrepareFrameIfInstalled();
}

// A and D step the animation the placement preview shows, so a new atlas
// can be looked through one animation at a time.
void StepDebugAnimation(int step) {
    DebugAnimation += step;
    if (PlacementPreview && AnimationAvailable(*PlacementPreview, DebugAnimation)) {
        PlacementPreview->animation = DebugAnimation;
        PlacementPreview->frame = uint32_t(PlacementPreview->type->Frame(DebugAnimation));
    }
    ShowAnimationName();
    PrepareFrameIfInstalled();
}

void DeveloperPath() {
    const int goal = CellUnder(Pointer.worldX, Pointer.worldY);
    if (goal < 0) return;
    DeveloperPathCells.clear();
    PathSearch& search = SharedPathSearch();
    if (FindPath(search, DeveloperPathStart, goal))
        for (const PathNode& node : search.visited) DeveloperPathCells.push_back(node.cell);
    DeveloperPathStart = goal;
}

void OfferEverything() {
    Energy += 100000.0;
    for (auto& entry : Catalogue.SpriteTypes) entry.second->RepRequired = 0;
    for (PlayerTrait& trait : Catalogue.PlayerTraits) trait.RepRequired = 0;
    for (auto& entry : Catalogue.TileTypes) entry.second->RepRequired = 0;
}

void SendBulldozerAndFollow() {
    SendBulldozer();
    if (Bulldozers.empty()) return;
    const Sprite* newest = Bulldozers.rbegin()->second.sprite.get();
    if (newest == nullptr) return;
    CameraX = -newest->spawnPosition.x;
    CameraY = -newest->spawnPosition.y;
}

void ArrowAdjustment(int key) {
    int arrow = key == Keys::Left ? ArrowLeft : key == Keys::Right ? ArrowRight : key == Keys::Down ? ArrowDown : ArrowUp;
    if (ScreenMode == ModeDoor) AdjustDoorOffsets(arrow, DeveloperToggle);
    else if (ScreenMode >= ModeSprite && ScreenMode <= ModeScareTrap) AdjustPropOffsets(arrow, PlacementChoice);
}

// Developer keys, on release, before the key's ordinary meaning.
void DeveloperKey(int key) {
    switch (key) {
        case 'a': StepDebugAnimation(-1); break;
        case 'd': StepDebugAnimation(1); break;
        case 'w': ResizeTuned(0.1); break;
        case 's': ResizeTuned(-0.1); break;
        case 'q':
            // Toggles which door offsets the arrows tune (ColWall or RowWall
            // edge) and shows the walls half see-through.
            DeveloperToggle = !DeveloperToggle;
            break;
        case 'p': DeveloperPath(); break;
        case 'v':
            SetChannelVolume("Music", 0.0f);
            SetChannelVolume("Effect", 0.0f);
            break;
        case 'c': OfferEverything(); break;
        case 'x': Energy = 0.0; break;
        case 'b': SendBulldozerAndFollow(); break;
        case Keys::F3: PlayEffect("AudioTest.wav"); break;
        case Keys::F5: SaveGameAndTell(QuickSaveName); break;
        case Keys::F7: LoadGameAndTell(QuickSaveName); break;
        default:
            if (IsArrow(key)) ArrowAdjustment(key);
            break;
    }
    if (key == 'a' || key == 'd' || key == 'w' || key == 's' || key == 'q' || IsArrow(key)) PrintDeveloperCounters();
}

int TraitForKey(int key) {
    switch (key) {
        case 'q': return 0;
        case 'w': return 1;
        case 'e': return 2;
        case 'r': return 3;
        case 't': return 4;
        default: return -1;
    }
}

// The ordinary meaning of a released key; false when the key ends here.
bool ReleasedKey(int key) {
    // Up and down scroll the help page (on the press); any other key leaves.
    if (ScreenMode == ModeHelp && (key == Keys::Up || key == Keys::Down)) return false;
    if (ScreenMode == ModeHelp) {
        SetScreenMode(Pointer.modeBeforeHelp);
        Pointer.modeBeforeHelp = ModeHelp;
        return false;
    }
    if (key == Keys::F1) {
        Pointer.modeBeforeHelp = ScreenMode;
        SetScreenMode(ModeHelp);
        return false;
    }
    const int mode = ModeForKey(key);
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
    if (key == Keys::Space && IsInGameMode() && !GuideHoldsGame()) CentreCamera();
    if (key == Keys::Delete) RemovePropCommand(Pointer.worldX, Pointer.worldY);
    if (key == 'f') {
        const GridPos p = CellAt(Pointer.worldX, Pointer.worldY);
        std::printf("%i, Tile Position\n", p.row * GameWorld.Width + p.col);
        std::fflush(stdout);
    }
    return true;
}
}  // namespace

bool IsRightClick(double pressX, double pressY, double releaseX, double releaseY) {
    return std::hypot(releaseX - pressX, releaseY - pressY) < RightClickThreshold;
}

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
    Pointer.interfaceX = x;
    Pointer.interfaceY = y;
    const double zx = x * CameraZoom, zy = y * CameraZoom;
    Pointer.worldX = zx - CameraX;
    Pointer.worldY = zy - CameraY;
    DiagSection = DiagMouseCommand;
    DiagStep = 0;
    LastMouseAction = action;

    // The lesson is offered every command first, with the unscaled point;
    // when it takes the command, nothing below runs.
    if (TutorialMouse(action, button, x, y)) return;

    Pointer.pageScroll += zy - Pointer.lastY;
    if (ScreenMode == ModeHelp) KeepHelpScrollOnPage();
    Pointer.lastX = zx;
    Pointer.lastY = zy;

    if (button >= 0) button = MouseLeft;
    if (button == MouseRight) {
        if (action == MousePress) CameraScroll.rightHeld = true;
        if (action == MouseRelease) CameraScroll.rightHeld = false;
    }

    // Leaving the credits is the whole of that click: the menu that comes
    // back must not take the same release as a press of its buttons.
    if (ScreenMode == ModeCredits && action == MouseRelease) {
        SetScreenMode(ModeMainMenu);
        return;
    }

    if (!CameraScroll.rightHeld && action != MouseRelease) UpdateEdgeFlags(x, y);

    // The head-up display and the menus are offered the command next, with
    // the unscaled point; when they take it, nothing below runs.
    if (InterfaceClick(action, button, x, y)) return;

    if (button == MouseRight) {
        RightButton(action, zx, zy);
        return;
    }
    LeftButton(action, zx, zy);
}

void UpdatePointerWorld() {
    Pointer.worldX = Pointer.interfaceX * CameraZoom - CameraX;
    Pointer.worldY = Pointer.interfaceY * CameraZoom - CameraY;
}

void KeyCommand(int kind, int key) {
    if (!FramePrepared) return;
    UpdatePointerWorld();
    if (kind == KeyReleased) {
        if (IsArrow(key)) SetArrow(key, false);
        if (key == Keys::Escape) {
            CancelQuestion();
            SkipTutorial();
        }
    } else if (IsArrow(key)) {
        SetArrow(key, true);
    }

    if (Debug && kind == KeyReleased && key == 'j') ForceTerrorMusic();

    // The lesson holds the keyboard back, except while the player roams:
    // at the teenager hunt the zoom keys still work, to look around.
    const bool huntZoom = TutorialStep == 8 && (key == Keys::Equals || key == Keys::Minus);
    if (TutorialStep != 0 && !(TutorialStep >= 4 && TutorialStep <= 7) && !huntZoom) return;

    if (ScreenMode == ModeIntroVideo) ScreenMode = ModeMainMenu;
    if (ScreenMode == ModeHelp && kind == KeyPressed && (key == Keys::Up || key == Keys::Down))
        ScrollHelpPage(key == Keys::Down ? 1 : -1);

    if (kind == KeyReleased) {
        if (Debug) DeveloperKey(key);
        if (!ReleasedKey(key)) return;
    }

    if (ScreenMode == ModeGhost) {
        const int trait = TraitForKey(key);
        if (trait >= 0) UseTrait(trait);
    }
}

void WheelZoom(bool up, bool down) {
    // On the help page the wheel scrolls the page instead.
    if (ScreenMode == ModeHelp) {
        ScrollHelpPage(up ? -1 : down ? 1 : 0);
        return;
    }
    if (TutorialStep != 0) return;
    if (up) {
        CameraZoom += 0.025;
        if (CameraZoom > 2.0) CameraZoom = 2.0;
    } else if (down) {
        CameraZoom -= 0.025;
        if (CameraZoom < 0.75) CameraZoom = 0.75;
    }
}
