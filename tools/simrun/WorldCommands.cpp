// Building through the same tools the mouse drives: tiles, doors, the
// removal command and the prop selection; and the world's state as JSON.
#include <string>

#include "Commands.h"
#include "Json.h"
#include "app/LoopState.h"
#include "app/View.h"
#include "data/DataCatalogue.h"
#include "haunting/Bulldozer.h"
#include "haunting/Economy.h"
#include "sprites/Registries.h"
#include "ui/Messages.h"
#include "world/Doors.h"
#include "world/Props.h"
#include "world/Reachability.h"
#include "world/TilePlacement.h"
#include "world/World.h"

namespace {
using namespace simrun;

// The zoomed pointer point over a cell's centre: what the mouse command
// hands to the tools, which subtract the camera themselves.
WorldPoint PointerOver(int cell) {
    // Only the camera is added here, and the tool takes it off again: a centre at x 12 with
    // CameraX -5 gives 7, and 7 - (-5) is 12. The clickcell command also divides by the zoom,
    // because MouseCommand takes interface points that are not yet zoomed.
    WorldPoint p = CellCentreOf(cell);
    return {p.x + CameraX, p.y + CameraY};
}

Outcome Tile(Invocation& call) {
    int t;
    if (!ParseInt(call.args[0], t)) return Outcome::BadArguments;
    SelectedTile = t;
    // Forgets the start of any drag begun with the previous tile, so the next stroke begins
    // afresh.
    DragStart = -1;
    return Outcome::Ok;
}

Outcome Drag(Invocation& call) {
    int from, to;
    if (!ParseCell(call.args[0], from) || !ParseCell(call.args[1], to)) return Outcome::BadArguments;
    // Plays one whole mouse stroke: press over the first cell, then drag and release over the
    // second. The order matters, since the release finishes what the press began. Only the
    // release's answer is printed; those of the press and the drag are dropped. Naming the same
    // cell twice gives a stroke that stays on one cell.
    WorldPoint a = PointerOver(from);
    WorldPoint b = PointerOver(to);
    PlaceTiles(TilePress, a.x, a.y);
    PlaceTiles(TileDrag, b.x, b.y);
    int answer = PlaceTiles(TileRelease, b.x, b.y);
    PrintLine(std::to_string(answer));
    return Outcome::Ok;
}

Outcome DoorTypeCmd(Invocation& call) {
    int d;
    if (!ParseInt(call.args[0], d)) return Outcome::BadArguments;
    SelectDoorType(d);
    return Outcome::Ok;
}

Outcome DoorCmd(Invocation& call) {
    int cell;
    if (!ParseCell(call.args[0], cell)) return Outcome::BadArguments;
    WorldPoint p = PointerOver(cell);
    // A release alone is sent, with no press before it, and the tool's answer is printed as a bare
    // number.
    PrintLine(std::to_string(DoorTool(TileRelease, p.x, p.y)));
    return Outcome::Ok;
}

Outcome Remove(Invocation& call) {
    int cell;
    if (!ParseCell(call.args[0], cell)) return Outcome::BadArguments;
    // This command gets the plain world point, unlike the tools fed by PointerOver. Adding the
    // camera here would aim at another spot whenever the camera is away from zero.
    WorldPoint p = CellCentreOf(cell);
    RemovePropCommand(p.x, p.y);
    return Outcome::Ok;
}

Outcome Select(Invocation& call) {
    int cell;
    if (!ParseCell(call.args[0], cell)) return Outcome::BadArguments;
    WorldPoint p = PointerOver(cell);
    SelectOrMoveProp(TileRelease, p.x, p.y);
    return Outcome::Ok;
}

// The move button over the selected prop; traps are not carried.
Outcome Carry(Invocation&) {
    // The null test must come before IsTrap. With nothing selected, or with a trap, CarryingProp
    // keeps its value and the command still answers Ok, so a scenario sees no error.
    if (SelectedProp != nullptr && !SelectedProp->IsTrap()) CarryingProp = true;
    return Outcome::Ok;
}

// Gives 0 for an edge without a door, so the cell's JSON has a number for both doors in every
// case.
int DoorTypeOf(const Door* d) { return d ? d->TypeIndex : 0; }

Outcome CellCmd(Invocation& call) {
    int cell;
    if (!ParseCell(call.args[0], cell)) return Outcome::BadArguments;
    const Cell& c = CellRef(cell);
    JsonLine j;
    j.BeginObject()
        .Field("cell", cell)
        .Field("tile", int(c.Tile))
        .Field("rowWall", int(c.RowWall))
        .Field("colWall", int(c.ColWall))
        .Field("rowDoor", DoorTypeOf(c.RowDoor))
        .Field("colDoor", DoorTypeOf(c.ColDoor))
        .Field("occupied", int(c.Occupied))
        .Field("reachable", int(c.Reachable))
        .Key("prop");
    // Reports the type index of the sprite on the cell, not its id; the ids come from the dump
    // command.
    if (c.PropSprite)
        j.Int(c.PropSprite->typeIndex);
    else
        j.Null();
    PrintLine(j.EndObject().Text());
    return Outcome::Ok;
}

Outcome Room(Invocation& call) {
    int cell;
    if (!ParseCell(call.args[0], cell)) return Outcome::BadArguments;
    JsonLine j;
    j.BeginArray();
    // The numbers go out as one flat array in the order RoomInfo returns them, so a change of
    // order there changes this command's output.
    for (int v : RoomInfo(cell)) j.Int(v);
    PrintLine(j.EndArray().Text());
    return Outcome::Ok;
}

// Tells whether a trap is still within 300 clock units of being disabled. For a stamp of 1000 it
// is true up to SimClock 1299 and false from 1300. A missing slot or a stamp of -1 counts as not
// disabled.
bool TrapDisabled(const Sprite& s) {
    const size_t slot = EventDisabled;
    // The size test guards the indexing: a sprite's clock list may be too short to hold this slot.
    if (s.eventClock.size() <= slot || s.eventClock[slot] == -1) return false;
    return SimClock < s.eventClock[slot] + 300;
}

// A sprite with marked tiles is reported at the first of them, any other at its own tile. Traps
// and props in the dump use this, while people report their tile directly.
int AnchorCell(const Sprite& s) { return s.markedTiles.empty() ? s.tile : s.markedTiles.front(); }

// Gathers the state into a single JSON line without running a tick, so it can be called between
// other commands. The outer object stays open through all the sections below, so each array and
// inner object has to be closed before the next key is written.
Outcome Dump(Invocation&) {
    const World& w = GameWorld;
    int reachable = 0;
    // Adds the flags up as numbers, which is a count of cells as long as Reachable is 0 or 1.
    for (const Cell& c : w.Cells) reachable += c.Reachable;
    JsonLine j;
    j.BeginObject()
        .Field("simClock", SimClock)
        .Field("tickIndex", TickIndex)
        .Field("energy", Energy)
        .Field("awareness", Awareness)
        .Field("reputationLevel", ReputationLevel)
        .Field("houseValue", w.HouseValue)
        .Field("propValue", w.PropValue)
        .Field("houseCells", int(w.HouseCells.size()))
        .BeginArray("houseBounds")
        .Int(w.HouseBounds.minCol)
        .Int(w.HouseBounds.minRow)
        .Int(w.HouseBounds.maxCol)
        .Int(w.HouseBounds.maxRow)
        .EndArray()
        .Field("reachableCells", reachable)
        .Key("message");
    if (const OverlayMessage* m = CurrentMessage())
        j.String(m->text);
    else
        j.Null();
    j.Field("gameLost", GameLost);

    j.BeginArray("people");
    for (const auto& [id, s] : People) {
        // Two nulls are caught: a person without a type, and a trait for which TraitText returns
        // null. Both come out as an empty string, since building a std::string from a null pointer
        // is undefined.
        const char* trait = s->type ? TraitText(s->type->Trait) : "";
        j.BeginObject()
            .Field("id", id)
            .Field("type", s->typeIndex)
            .Field("trait", std::string(trait ? trait : ""))
            .Field("cell", s->tile)
            .Field("x", s->position.x)
            .Field("y", s->position.y)
            .Field("health", s->health)
            .Field("animation", s->animation)
            .Field("running", s->running)
            .Field("pathLength", int(s->path.size()))
            .EndObject();
    }
    j.EndArray();

    j.BeginArray("traps");
    // Lists the AnimatedProps registry as it stands; the still furniture comes from StaticProps
    // further down.
    for (const auto& [id, s] : AnimatedProps) {
        j.BeginObject()
            .Field("id", id)
            .Field("type", s->typeIndex)
            .Field("cell", AnchorCell(*s))
            .Field("disabled", TrapDisabled(*s))
            .Field("lastFire", s->lastFireClock)
            .EndObject();
    }
    j.EndArray();

    // Furniture only: the trees of the woods are scenery.
    j.BeginArray("props");
    for (const auto& [id, s] : StaticProps)
        j.BeginObject().Field("id", id).Field("type", s->typeIndex).Field("cell", AnchorCell(*s)).EndObject();
    j.EndArray();

    j.BeginArray("doors");
    // The registry key is not printed; a reader tells doors apart by cell and edge.
    for (const auto& [key, d] : DoorRegistry)
        j.BeginObject()
            .Field("cell", d->Cell)
            .Field("edge", d->Edge)
            .Field("type", d->TypeIndex)
            .Field("frame", d->Frame)
            .EndObject();
    j.EndArray();

    // Only the number of bulldozers is given, not where they are.
    j.Field("bulldozers", int(Bulldozers.size()));
    // The books as the reputation check last published them.
    j.Field("graceStart", GraceStart)
        .Field("drainPerStep", DrainPerStep)
        .Field("currentTraps", CurrentTraps)
        .Field("currentHouseValue", CurrentHouseValue)
        .Field("nextTraps", NextTraps)
        .Field("nextHouseValue", NextHouseValue);
    PrintLine(j.EndObject().Text());
    return Outcome::Ok;
}

// As the handlers read call.args by index unchecked, the counts must grow with them: Drag reads
// args[0] and args[1], hence 2 and 2.
SimrunCommand tile({"tile", 1, 1, "tile T", Tile});
SimrunCommand drag({"drag", 2, 2, "drag CELL CELL", Drag});
SimrunCommand doortype({"doortype", 1, 1, "doortype D", DoorTypeCmd});
SimrunCommand door({"door", 1, 1, "door CELL", DoorCmd});
SimrunCommand remove({"remove", 1, 1, "remove CELL", Remove});
SimrunCommand select({"select", 1, 1, "select CELL", Select});
SimrunCommand carry({"carry", 0, 0, "carry", Carry});
SimrunCommand cell({"cell", 1, 1, "cell CELL", CellCmd});
SimrunCommand room({"room", 1, 1, "room CELL", Room});
SimrunCommand dump({"dump", 0, 0, "dump", Dump});
}  // namespace
