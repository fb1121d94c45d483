/*
 * Turns the pointer, the drag and the chosen tool into outlines and labels in a draw list, so the
 * player sees what a click would do before making it. BuildBuildCues clears the frame's label and
 * picks the cue by mode; each cue works in grid points, converts them to screen units and adds
 * shapes first, text last. Drag, footprint and disabled-trap cues keep their last answer beside a
 * CueKey and ask the rules again only when the key changes. The house value rise is added after
 * the mode's cue, whatever the mode.
 */
#include "world/BuildCues.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/Commands.h"
#include "app/LoopState.h"
#include "app/View.h"
#include "data/DataCatalogue.h"
#include "haunting/EconomyState.h"
#include "haunting/Placement.h"
#include "haunting/Traps.h"
#include "sprites/Registries.h"
#include "sprites/SpriteLife.h"
#include "text/TextMesh.h"
#include "ui/Messages.h"
#include "ui/Phrases.h"
#include "world/Doors.h"
#include "world/Props.h"
#include "world/Reachability.h"
#include "world/Rooms.h"
#include "world/TilePlacement.h"
#include "world/World.h"

namespace {

struct ScreenPoint {
    double x, y;
};

// The interface is drawn in screen units; the world point p shows at
// (p + camera) / zoom.
ScreenPoint ScreenOf(double wx, double wy) { return {(wx + CameraX) / CameraZoom, (wy + CameraY) / CameraZoom}; }

// A point of the grid in cell units (cell centres at whole numbers), as
// the screen shows it.
ScreenPoint GridPoint(double col, double row) { return ScreenOf(10.0 * (col - row), CellStepY * (col + row)); }

// Widths and text sizes are shares of the view's half width, so they keep their proportion to the
// window at any zoom: a half width of 500 gives lines of 2 and labels of 15.
double LineWidth() { return 0.004 * ViewHalfWidth; }
double LabelSize() { return 0.03 * ViewHalfWidth; }

// A line is a thin quad: the unit normal, scaled to half the width, is added to and taken from
// both ends. From (0, 0) to (10, 0) at width 2 the normal is (0, 1), giving corners (0, 1), (0,
// -1), (10, -1) and (10, 1). Ends that coincide have no direction, and leaving early avoids
// dividing by zero.
void Line(UiDrawList& list, ScreenPoint a, ScreenPoint b, const Rgba& colour, double width) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0.0) return;
    const double nx = -dy / length * width / 2.0, ny = dx / length * width / 2.0;
    list.Fan({float(a.x + nx), float(a.y + ny), float(a.x - nx), float(a.y - ny), float(b.x - nx), float(b.y - ny),
              float(b.x + nx), float(b.y + ny)},
             colour);
}

// The fill takes the outline's colour with its own alpha and goes into the list before the border.
// A fillAlpha of 0 leaves the inside clear.
void Outline(UiDrawList& list, const ScreenPoint (&corners)[4], const Rgba& colour, double width, float fillAlpha) {
    if (fillAlpha > 0.0f) {
        Rgba fill = colour;
        fill.a = fillAlpha;
        list.Fan({float(corners[0].x), float(corners[0].y), float(corners[1].x), float(corners[1].y),
                  float(corners[2].x), float(corners[2].y), float(corners[3].x), float(corners[3].y)},
                 fill);
    }
    for (int k = 0; k < 4; ++k) Line(list, corners[k], corners[(k + 1) % 4], colour, width);
}

// The block of cells from (col0, row0) to (col1, row1), corners included.
struct Block {
    // BlockOf keeps col0 <= col1 and row0 <= row1; the outline and the size count rely on that
    // order.
    int col0, row0, col1, row1;
};

// Takes any two opposite corners, so a drag may run in any direction. On a map 10 wide, cells 47
// and 23 are (7, 4) and (3, 2), which gives columns 3 to 7 and rows 2 to 4.
Block BlockOf(int a, int b) {
    const int W = GameWorld.Width;
    return {std::min(a % W, b % W), std::min(a / W, b / W), std::max(a % W, b % W), std::max(a / W, b / W)};
}

void OutlineBlock(UiDrawList& list, const Block& b, const Rgba& colour, float fillAlpha) {
    // Cell centres lie at whole numbers, so half a cell is added all round: a block of the single
    // cell (5, 5) runs from 4.5 to 5.5 both ways.
    const ScreenPoint corners[4] = {GridPoint(b.col0 - 0.5, b.row0 - 0.5), GridPoint(b.col1 + 0.5, b.row0 - 0.5),
                                    GridPoint(b.col1 + 0.5, b.row1 + 0.5), GridPoint(b.col0 - 0.5, b.row1 + 0.5)};
    Outline(list, corners, colour, LineWidth(), fillAlpha);
}

// The topmost point of a block on screen: where its label goes.
ScreenPoint TopOf(const Block& b) { return GridPoint(b.col1 + 0.5, b.row1 + 0.5); }

BuildCueLabel Label;
// One mesh serves the labels of all modes because a frame adds at most one of them. The rising
// house value can show at the same time and so has its own.
TextMesh LabelMesh;
TextMesh RiseMesh;

// Only records the label for CurrentBuildCueLabel; AddLabel does the drawing, and the cues call
// both with the same text and colour.
void SetLabel(const std::string& text, const Rgba& colour) {
    if (!Label.text.empty()) return;  // the first cue to speak keeps the label
    Label.text = text;
    Label.colour = colour;
}

// The label in a dark box just above the point, kept on screen.
void AddLabel(UiDrawList& list, TextMesh& mesh, const std::string& text, ScreenPoint at, const Rgba& colour) {
    const double size = LabelSize();
    const double W = ViewHalfWidth, H = ViewHalfHeight;
    SetText(mesh, text);
    mesh.size = float(size);
    // The first layout is there to measure the text: its width is needed to work out how far the
    // centre may go towards the sides.
    LayoutTextCentred(mesh);
    const double half = (mesh.bounds.right - mesh.bounds.left) / 2.0;
    const double x = std::clamp(at.x, -W + half + size, W - half - size);
    // The lower limit leaves an extra 0.32 of the half height free at the bottom. With H = 300 and
    // size 15, y stays between -189 and 262.5.
    const double y = std::clamp(at.y + size, -H + 0.32 * H + size, H - 2.5 * size);
    // The layout is repeated only for a label that moved, and before the box is added, because the
    // box is taken from the mesh's bounds.
    if (mesh.x != float(x) || mesh.y != float(y)) {
        mesh.x = float(x);
        mesh.y = float(y);
        mesh.rebuildRequest = true;
        LayoutTextCentred(mesh);
    }
    const double pad = size * 0.35;
    list.Fill({mesh.bounds.left - pad, mesh.bounds.bottom - pad, mesh.bounds.right + pad, mesh.bounds.top + pad},
              Rgba{0.06f, 0.03f, 0.1f, 0.78f});
    list.Text(mesh, colour);
}

// The verdicts are asked again only when something they depend on
// changed: the spot, the choice, the energy, the house, its doors and
// props; and twice a second whatever happens, for anything else.
struct CueKey {
    // The drag and footprint cues pass only checked cell indices, which -2 can't equal, so a fresh
    // key forces the first question.
    int a = -2, b = -2, c = -2;
    long long energy = 0;
    long long house = 0;
    size_t sprites = 0;
    int tick = 0;
    bool operator==(const CueKey& o) const {
        return a == o.a && b == o.b && c == o.c && energy == o.energy && house == o.house && sprites == o.sprites &&
               tick == o.tick;
    }
};
CueKey KeyOf(int a, int b, int c) {
    // Three counts are folded into one number: value 2, 10 cells and 3 doors give 2000006 + 1310 +
    // 3 = 2001319. Different houses can in principle share a sum; the tick part of the key then
    // limits how long an old answer stays.
    const long long house = GameWorld.HouseValue * 1000003LL +
                            static_cast<long long>(GameWorld.HouseCells.size()) * 131 +
                            static_cast<long long>(AllDoors.size());
    // Energy counts in whole units, so going from 59.2 to 59.9 asks nothing and reaching 60 does.
    // Ticks 60 to 89 share one value, and tick 90 asks again.
    return {a, b, c, static_cast<long long>(std::floor(Energy)), house, AllSprites.size(), TickIndex / 30};
}

std::string Join(const std::string& a, std::string b);

struct DragCue {
    CueKey key;
    int refusal = TileAccepted;
    std::string text;
};
DragCue Drag;

void AddTileDrag(UiDrawList& list) {
    int start = DragStart, end = DragEnd;
    bool refusedPress = false;
    // A press that was refused has no DragStart, only RefusedDragStart. Without a DragEnd the
    // pressed cell serves as both corners, so the refusal still has a cell to mark.
    if (start < 0 && RefusedDragStart >= 0) {
        start = RefusedDragStart;
        end = DragEnd >= 0 ? DragEnd : RefusedDragStart;
        refusedPress = true;
    }
    if (!IsCellIndex(start) || !IsCellIndex(end)) return;
    // Tile and refused press share one number without clashing: tile 3 gives 6 for a drag and 7
    // for a refused press.
    const CueKey key = KeyOf(start, end, SelectedTile * 2 + (refusedPress ? 1 : 0));
    if (!(Drag.key == key)) {
        Drag.key = key;
        Drag.refusal = refusedPress ? TileNotNextToHouse : TileRectRefusal(start, end);
        Drag.text = TileDragLabel(start, end, Drag.refusal);
    }
    const bool refused = Drag.refusal != TileAccepted;
    // The pointer out on the map's outer ring: the corner stays one cell
    // inside, and the player is told why it does not follow.
    const int W = GameWorld.Width, H = GameWorld.Height;
    const int hc = HoverCell % W, hr = HoverCell / W;
    const bool onBorder = IsCellIndex(HoverCell) && (hc == 0 || hr == 0 || hc == W - 1 || hr == H - 1);
    // The border warning is joined to a copy, since HoverCell is not in the key. Added to
    // Drag.text itself, it would be appended again each frame and stay after the pointer left the
    // ring.
    const std::string text =
        onBorder && !refused ? Join(Drag.text, LookupPhrase("YOU_CAN'T_PLACE_TILES_HERE")) : Drag.text;
    const Block b = BlockOf(start, end);
    const Rgba colour = refused ? CueRefused : onBorder ? CueWarning : CueFits;
    OutlineBlock(list, b, colour, refused ? 0.28f : 0.0f);
    SetLabel(text, colour);
    // In the middle of the rectangle, where the player is looking.
    const ScreenPoint middle = GridPoint((b.col0 + b.col1) / 2.0, (b.row0 + b.row1) / 2.0);
    // AddLabel lifts its point by one label size, so the same amount is taken off here to land on
    // the middle.
    AddLabel(list, LabelMesh, text, {middle.x, middle.y - LabelSize()}, colour);
}

void AddCursor(UiDrawList& list, int cell) {
    if (!IsCellIndex(cell)) return;
    OutlineBlock(list, BlockOf(cell, cell), CueCursor, 0.0f);
}

// Door mode: the wall edge the click would act on, its face outlined and
// its foot drawn heavy, in the colour of CheckDoorSpot's verdict.
void AddDoorEdge(UiDrawList& list) {
    if (!IsCellIndex(HoverCell) || DoorHoverKind == HoverNothing) return;
    const bool rowEdge = DoorHoverKind == HoverRowWall || DoorHoverKind == HoverRowDoor;
    const DoorSpotVerdict v = DoorSpotVerdictAt(HoverCell, rowEdge ? DoorOnRowEdge : DoorOnColEdge);
    const Rgba colour = v.fits ? CueFits : CueRefused;
    const int W = GameWorld.Width;
    // A cell's row edge faces the row before it and its column edge the column before it. For cell
    // (5, 5) the row edge runs from (4.5, 4.5) to (5.5, 4.5), the column edge from (4.5, 5.5) to
    // (4.5, 4.5).
    const double col = HoverCell % W, row = HoverCell / W;
    // The foot of the edge, and the face rising from it.
    const ScreenPoint a = rowEdge ? GridPoint(col - 0.5, row - 0.5) : GridPoint(col - 0.5, row + 0.5);
    const ScreenPoint b = rowEdge ? GridPoint(col + 0.5, row - 0.5) : GridPoint(col - 0.5, row - 0.5);
    // A height is a length, so only the zoom applies and not the camera's position: at zoom 0.5 it
    // becomes 39.6.
    const double rise = 19.8 / CameraZoom;
    const ScreenPoint face[4] = {a, b, {b.x, b.y + rise}, {a.x, a.y + rise}};
    Outline(list, face, colour, LineWidth(), 0.18f);
    Line(list, a, b, colour, LineWidth() * 3.0);
    if (v.text.empty()) return;
    SetLabel(v.text, colour);
    AddLabel(list, LabelMesh, v.text, {(a.x + b.x) / 2.0, std::max(a.y, b.y) + rise}, colour);
}

struct PlaceCue {
    CueKey key;
    PlacementVerdict verdict;
};
PlaceCue Place;

// An accepted piece shows its price unless it would be out of action, when the reason matters
// more. A refusal without its own reason falls back on the phrase for its code; an unknown code
// gives an empty text, and AddFootprint then shows the outline alone.
std::string VerdictText(const PlacementVerdict& v, const SpriteType& t) {
    if (v.code == PlacePlaced) {
        if (v.outOfAction) return v.reason;
        return t.Name + ": " + FormatPhrase("TOOLTIP_PRICE", t.Cost);
    }
    if (!v.reason.empty()) return v.reason;
    const MessageCodeInfo* info = FindMessageCode(v.code);
    return info ? LookupPhrase(info->phraseKey) : "";
}

// Sprite, Prop and Scare-trap modes: the footprint the chosen type would
// cover, tinted by the verdict of the click.
void AddFootprint(UiDrawList& list) {
    const int cell = HoverCell;
    if (!IsCellIndex(cell)) return;
    const SpriteType* t = SelectedSpriteType > 0 ? FindSpriteType(SelectedSpriteType) : nullptr;
    if (t == nullptr) {
        AddCursor(list, cell);
        return;
    }
    const CueKey key = KeyOf(cell, t->Index, 0);
    if (!(Place.key == key)) {
        Place.key = key;
        Place.verdict = CheckPlacement(cell, t);
    }
    const PlacementVerdict& v = Place.verdict;
    const Rgba colour = v.code != PlacePlaced ? CueRefused : v.outOfAction ? CueWarning : CueFits;
    Footprint f = t->Prop ? FootprintOf(t->PlacementType) : Footprint{1, 1, FootprintNoWall};
    // A footprint of no columns is treated as one cell; otherwise the block would end a column
    // before it starts.
    if (f.columns == 0) f = {1, 1, FootprintNoWall};
    const int W = GameWorld.Width;
    // The outline stops at the map's edge: on a map 64 wide, three columns from column 62 are
    // drawn as 62 and 63. This trims the picture only, as the verdict comes from CheckPlacement.
    const Block b{cell % W, cell / W, std::min(cell % W + f.columns - 1, W - 1),
                  std::min(cell / W + f.rows - 1, GameWorld.Height - 1)};
    OutlineBlock(list, b, colour, v.code != PlacePlaced ? 0.3f : v.outOfAction ? 0.22f : 0.12f);
    // The wall a piece leans on is shown where it has to stand.
    if (v.propProblem == PropNeedsWallBehind)
        Line(list, GridPoint(b.col0 - 0.5, b.row1 + 0.5), GridPoint(b.col1 + 0.5, b.row1 + 0.5), colour,
             LineWidth() * 3.0);
    if (v.propProblem == PropNeedsWallRight)
        Line(list, GridPoint(b.col1 + 0.5, b.row0 - 0.5), GridPoint(b.col1 + 0.5, b.row1 + 0.5), colour,
             LineWidth() * 3.0);
    const std::string text = VerdictText(v, *t);
    if (text.empty()) return;
    SetLabel(text, colour);
    AddLabel(list, LabelMesh, text, TopOf(b), colour);
}

struct DownCue {
    CueKey key;
    std::string text;
};
DownCue Down;

// A trap out of action under the pointer says why.
bool AddDisabledTrap(UiDrawList& list) {
    const GridPos p = CellAt(Pointer.worldX, Pointer.worldY);
    const int W = GameWorld.Width, H = GameWorld.Height;
    const Sprite* trap = nullptr;
    // The second try is one column and one row back. That keeps col - row, and so the screen x,
    // while lying lower on screen: from (5, 7) it looks at (4, 6). A trap is thus also found when
    // the pointer is over the cell above it.
    for (int back = 0; back < 2 && trap == nullptr; ++back) {
        const int col = p.col - back, row = p.row - back;
        if (col < 0 || row < 0 || col >= W || row >= H) continue;
        for (const Sprite* s : CellRef(row * W + col).Sprites)
            if (s->type != nullptr && s->IsTrap() && TrapDisabled(*s)) {
                trap = s;
                break;
            }
    }
    if (trap == nullptr) return false;
    const int cell = CellIndexAt(trap->position);
    // The trap's id is part of the key, so moving between two disabled traps in one cell renews
    // the text.
    const CueKey key = KeyOf(cell, trap->id, 1);
    if (!(Down.key == key)) {
        Down.key = key;
        std::string why = IsCellIndex(cell) && CellRef(cell).Tile < 3 ? LookupPhrase("NOT_INSIDE")
                                                                      : TrapRoomProblemText(RoomInfo(cell));
        Down.text = LookupPhrase("MESSAGE_TRAP_DOWN") + (why.empty() ? "" : " " + why);
    }
    const Block b = BlockOf(cell, cell);
    OutlineBlock(list, b, CueWarning, 0.22f);
    SetLabel(Down.text, CueWarning);
    AddLabel(list, LabelMesh, Down.text, TopOf(b), CueWarning);
    // Tells the placing modes to leave out the footprint, which would otherwise use the same label
    // mesh.
    return true;
}

// The house value a laid floor changed, rising from it and fading.
void AddHouseValueRise(UiDrawList& list) {
    const FloorOutcome& o = LastFloorOutcome;
    // A floor that cut cells off is reported even when the house value stayed the same; it then
    // shows in the refusal colour.
    if (o.tick < 0 || (o.houseValueChange == 0 && o.cellsCutOff == 0) || !IsCellIndex(o.cell)) return;
    const long long age = static_cast<long long>(TickIndex) - o.tick;
    if (age < 0 || age >= HouseValueRiseTicks) return;
    // Height grows evenly while the fade starts slowly: at 60 of 120 ticks f is 0.5, the text is
    // 18 world units above the cell's centre and its alpha is still 0.75.
    const double f = double(age) / HouseValueRiseTicks;
    const WorldPoint c = CellCentreOf(o.cell);
    const ScreenPoint at = ScreenOf(c.x, c.y + 6.0 + 24.0 * f);
    Rgba colour = o.houseValueChange > 0 ? CueFits : CueRefused;
    colour.a = float(1.0 - f * f);
    std::string text = FormatPhrase("HOUSE_VALUE_RISE", o.houseValueChange);
    if (o.cellsCutOff > 0) text += "  " + FormatPhrase("FLOOR_CUT_OFF_ROOM", o.cellsCutOff);
    SetText(RiseMesh, text);
    RiseMesh.size = float(LabelSize() * 1.2);
    if (RiseMesh.x != float(at.x) || RiseMesh.y != float(at.y)) {
        RiseMesh.x = float(at.x);
        RiseMesh.y = float(at.y);
        RiseMesh.rebuildRequest = true;
    }
    LayoutTextCentred(RiseMesh);
    list.Text(RiseMesh, colour);
}

// Two pieces of a label: after a full sentence the next begins as one,
// after a phrase it follows a dash.
std::string Join(const std::string& a, std::string b) {
    // With "Done." and "sells 2" this gives "Done. Sells 2"; with "Room" it gives "Room - sells
    // 2". Only the letters a to z are raised.
    if (a.empty()) return b;
    const char last = a.back();
    if (last == '.' || last == '!' || last == '?') {
        if (!b.empty() && b[0] >= 'a' && b[0] <= 'z') b[0] = char(b[0] - 'a' + 'A');
        return a + " " + b;
    }
    return a + " - " + b;
}

}  // namespace

std::string TileDragLabel(int start, int end, int refusal) {
    if (!IsCellIndex(start) || !IsCellIndex(end)) return "";
    const Block b = BlockOf(start, end);
    const int columns = b.col1 - b.col0 + 1, rows = b.row1 - b.row0 + 1;
    const bool freeTile = SelectedTile == 0 || SelectedTile == 1;
    const std::string size = freeTile ? LookupPhrase("GRASS_AND_PATH_ARE_FREE")
                                      : FormatPhrase("THE_ROOM_IS_X_BY_X", columns, rows, RectCost(start, end));
    // Too little energy is the one refusal that keeps the size and price, since they explain it.
    // Any refusal returns before the losses are predicted.
    if (refusal == TileNotEnoughEnergy) return TileRefusalText(refusal) + " (" + size + ")";
    if (refusal != TileAccepted) return TileRefusalText(refusal);
    const FloorLoss loss = PredictFloorLoss(b.col0, b.row0, b.col1, b.row1, SelectedTile);
    std::vector<std::string> parts;
    if (loss.trapsSold > 0) parts.push_back(FormatPhrase("FLOOR_SELLS_TRAPS", loss.trapsSold));
    // Traps are counted again among the props, next to the refund: 2 traps and 3 props read as 2
    // in the first part and 5 in this one.
    if (loss.propsSold > 0 || loss.trapsSold > 0)
        parts.push_back(FormatPhrase("FLOOR_SELLS_PROPS", loss.propsSold + loss.trapsSold, int(loss.refund)));
    if (loss.doorsRemoved > 0) parts.push_back(FormatPhrase("FLOOR_REMOVES_DOORS", loss.doorsRemoved));
    std::string losses;
    for (size_t i = 0; i < parts.size(); ++i) losses += (i == 0 ? "" : ", ") + parts[i];
    return losses.empty() ? size : Join(size, losses);
}

// The reference is to the one shared label, so its content changes with the next BuildBuildCues;
// copy it to keep it.
const BuildCueLabel& CurrentBuildCueLabel() { return Label; }

// Adds to the list without clearing it; PrepareBuildCues does that first.
void BuildBuildCues(UiDrawList& list) {
    // Must come before any cue, because SetLabel keeps a text that is already there and last
    // frame's would stay.
    Label = {};
    if (GameWorld.Cells.empty()) return;
    switch (ScreenMode) {
        case ModeTile:
            if (DragStart >= 0 || RefusedDragStart >= 0)
                AddTileDrag(list);
            else
                AddCursor(list, HoverCell);
            break;
        case ModeDoor:
            AddCursor(list, HoverCell);
            AddDoorEdge(list);
            break;
        case ModeSprite:
        case ModeProp:
        case ModeScareTrap:
            if (!AddDisabledTrap(list)) AddFootprint(list);
            break;
        case ModeGhost:
            AddDisabledTrap(list);
            break;
        default:
            break;
    }
    AddHouseValueRise(list);
}
