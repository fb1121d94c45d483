// Long runs that look for slow corruption: a full house built in one go,
// the bookkeeping of sprites, props and doors checked against itself, and
// a soak that plays for hours of game time checking it as it goes.
//
//   fullhouse COLS ROWS  a grid of 7 x 7 rooms COLS wide (centred on the
//                        starting house) and ROWS deep (from its row), laid,
//                        joined and furnished with the player's own tools:
//                        a door in every west and north wall, a trap and
//                        four pieces of furniture in every room. Prints
//                        {"rooms","doors","traps","props","refused"}
//   check                the bookkeeping now: {"ok": B, "problems": [...]}
//   soak MINUTES         plays MINUTES of game time (sub-steps, whatever the
//                        speed) with the autoplayer and the guide clicked
//                        away, checking the bookkeeping every 1000
//                        sub-steps; prints {"subSteps","ticks","checks",
//                        "maxPeople","capReachedAt","bulldozers","level",
//                        "lost"}. A broken check prints what broke on
//                        standard error and ends simrun with status 1.
//   tamper WHAT ARG      breaks the bookkeeping on purpose, so that the
//                        checks can be seen to catch it: "registry ID"
//                        drops a sprite from the registry of its kind
//                        (People, AnimatedProps, StaticProps),
//                        "occupied CELL" marks a cell no prop covers,
//                        "door CELL" hangs an existing door into a second
//                        edge as well (the cell's ColDoor)
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "AutoPlayer.h"
#include "Commands.h"
#include "Json.h"
#include "app/LoopState.h"
#include "app/Tick.h"
#include "app/View.h"
#include "data/DataCatalogue.h"
#include "haunting/Bulldozer.h"
#include "haunting/EconomyState.h"
#include "haunting/Ghost.h"
#include "haunting/Placement.h"
#include "sprites/Registries.h"
#include "sprites/SpriteCells.h"
#include "tutorial/Guide.h"
#include "world/Doors.h"
#include "world/Props.h"
#include "world/TilePlacement.h"
#include "world/World.h"

namespace {
using namespace simrun;

constexpr int RoomSide = 7;
constexpr int StartRoomCol = 61;  // the starting house's north-west corner
constexpr int StartRoomRow = 10;
constexpr int CheckEvery = 1000;  // sub-steps between two looks at the books
constexpr int PersonCap = 150;    // the spawn schedule stops here
constexpr size_t ProblemsShown = 20;

int CellOf(int col, int row) { return row * GameWorld.Width + col; }

std::string CellText(int cell) {
    const int W = GameWorld.Width > 0 ? GameWorld.Width : GridSize;
    return std::to_string(cell) + " (" + std::to_string(cell % W) + "," + std::to_string(cell / W) + ")";
}

std::string SpriteText(const Sprite* s) {
    return "sprite " + std::to_string(s->id) + " (type " + std::to_string(s->typeIndex) + ")";
}

WorldPoint PointerOver(int cell) {
    const WorldPoint p = CellCentreOf(cell);
    return {p.x + CameraX, p.y + CameraY};
}

// ---- the full house ---------------------------------------------------

struct Furnishing {
    int dcol, drow, type;
};

// Every room keeps the row and the column of its doors clear (a cross from
// the north and west doors to the doors of the rooms east and south of it),
// so the furniture never cuts a room off. The sets take turns; the trap
// stands in the north-west corner, and traps come in all kinds.
const std::vector<std::vector<Furnishing>> FurnitureSets = {
    {{5, 1, 101}, {5, 5, 103}, {1, 5, 106}, {1, 6, 102}},
    {{5, 1, 115}, {4, 4, 105}, {1, 5, 107}, {6, 6, 114}},
    {{6, 4, 110}, {4, 6, 108}, {1, 4, 109}, {2, 6, 115}},
    {{5, 1, 114}, {4, 4, 104}, {1, 5, 106}, {5, 2, 101}},
};
const int TrapTypes[] = {301, 302, 303, 304, 305, 306};

struct HouseTally {
    int rooms = 0, doors = 0, traps = 0, props = 0, refused = 0;
};

int PlaceType(int cell, int type) {
    RefreshAllSprites();
    RefreshGhostCell();
    SelectedSpriteType = type;
    const WorldPoint p = CellCentreOf(cell);
    PlaceSelected(PointerMotion, p.x, p.y);
    return PlaceSelected(PointerRelease, p.x, p.y);
}

// A door into the wall on that edge of the cell, unless it has one.
bool AddDoor(int cell, int edge) {
    const Cell& c = CellRef(cell);
    const bool wall = edge == DoorOnColEdge ? c.ColWall != 0 : c.RowWall != 0;
    if (!wall) return false;
    const WorldPoint p = PointerOver(cell);
    return DoorTool(TileRelease, p.x, p.y) == DoorPlaced;
}

Outcome FullHouse(Invocation& call) {
    int cols, rows;
    if (!ParseInt(call.args[0], cols) || !ParseInt(call.args[1], rows) || cols < 1 || rows < 1)
        return Outcome::BadArguments;
    const int firstCol = StartRoomCol - RoomSide * (cols / 2);
    const int lastCol = firstCol + RoomSide * cols - 1;
    const int lastRow = StartRoomRow + RoomSide * rows - 1;
    if (firstCol < 2 || lastCol > GameWorld.Width - 3 || lastRow > GameWorld.Height - 3) {
        call.error = "the rooms must stay two cells off the map's edge";
        return Outcome::BadArguments;
    }
    HouseTally tally;
    SelectedTile = 4;
    DragStart = -1;
    // New floor must be pressed down next to the house: the first row grows
    // east and west from the starting house, every further row hangs from
    // the row above it.
    const int startIndex = cols / 2;
    std::vector<std::pair<int, bool>> firstRow;  // room, pressed at its east corner
    for (int i = startIndex + 1; i < cols; ++i) firstRow.push_back({i, false});
    for (int i = startIndex - 1; i >= 0; --i) firstRow.push_back({i, true});
    auto lay = [&](int i, int j, bool fromEast) {
        const int c0 = firstCol + RoomSide * i, r0 = StartRoomRow + RoomSide * j;
        const int pressCol = fromEast ? c0 + RoomSide - 1 : c0;
        const int releaseCol = fromEast ? c0 : c0 + RoomSide - 1;
        const WorldPoint a = PointerOver(CellOf(pressCol, r0));
        const WorldPoint b = PointerOver(CellOf(releaseCol, r0 + RoomSide - 1));
        PlaceTiles(TilePress, a.x, a.y);
        PlaceTiles(TileDrag, b.x, b.y);
        if (PlaceTiles(TileRelease, b.x, b.y) == TilesLaid)
            ++tally.rooms;
        else
            ++tally.refused;
    };
    for (const auto& [i, fromEast] : firstRow) lay(i, 0, fromEast);
    for (int j = 1; j < rows; ++j)
        for (int i = 0; i < cols; ++i) lay(i, j, false);
    tally.rooms += 1;  // the starting house
    SelectDoorType(1);
    int k = 0;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i, ++k) {
            const int c0 = firstCol + RoomSide * i, r0 = StartRoomRow + RoomSide * j;
            tally.doors += AddDoor(CellOf(c0 + 3, r0), DoorOnRowEdge);
            tally.doors += AddDoor(CellOf(c0, r0 + 3), DoorOnColEdge);
            const int trap = TrapTypes[k % 6];
            const int trapCell = CellOf(c0 + 1, r0 + 1);
            // The starting house may already hold a trap of the scenario's.
            if (PlaceType(trapCell, trap) == PlacePlaced)
                ++tally.traps;
            else
                ++tally.refused;
            for (const Furnishing& f : FurnitureSets[k % FurnitureSets.size()]) {
                if (PlaceType(CellOf(c0 + f.dcol, r0 + f.drow), f.type) == PlacePlaced)
                    ++tally.props;
                else
                    ++tally.refused;
            }
        }
    }
    SelectedSpriteType = 0;
    PrintLine(JsonLine()
                  .BeginObject()
                  .Field("rooms", tally.rooms)
                  .Field("doors", tally.doors)
                  .Field("traps", tally.traps)
                  .Field("props", tally.props)
                  .Field("refused", tally.refused)
                  .EndObject()
                  .Text());
    return Outcome::Ok;
}

// ---- the books ----------------------------------------------------------

bool Finite(const WorldPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

enum class Kind { Person, Trap, Furniture, Tree };

Kind KindOf(const Sprite& s) {
    if (!s.type->Prop) return Kind::Person;
    if (s.type->Animates) return Kind::Trap;
    return s.type->IsTree ? Kind::Tree : Kind::Furniture;
}

struct Books {
    std::vector<std::string> problems;
    void Add(const std::string& text) { problems.push_back(text); }
};

void CheckRegistry(Books& books, const char* name, const std::map<int, Sprite*>& registry,
                   const std::unordered_set<const Sprite*>& alive, Kind kind, bool anyKind) {
    for (const auto& [id, s] : registry) {
        const std::string where = std::string(name) + " entry " + std::to_string(id);
        if (s == nullptr) {
            books.Add(where + " is null");
            continue;
        }
        if (alive.count(s) == 0) {
            books.Add(where + " is not a live sprite");  // not dereferenced: it may be freed
            continue;
        }
        if (s->id != id) books.Add(where + " holds " + SpriteText(s));
        if (!anyKind && KindOf(*s) != kind) books.Add(where + " holds " + SpriteText(s) + " of another kind");
    }
}

std::vector<std::string> CheckBooks() {
    Books books;
    std::unordered_set<const Sprite*> alive;
    for (const auto& [id, s] : AllSprites) {
        if (!s) {
            books.Add("AllSprites entry " + std::to_string(id) + " is null");
            continue;
        }
        alive.insert(s.get());
    }
    std::unordered_set<const Sprite*> outside;  // the ghost and the bulldozers
    if (Ghost) outside.insert(Ghost.get());
    for (const auto& [id, b] : Bulldozers)
        if (b.sprite) outside.insert(b.sprite.get());

    // Every sprite: its type, its numbers, and the one registry of its kind.
    std::unordered_map<int, std::vector<const Sprite*>> coveredBy;
    for (const auto& [id, owned] : AllSprites) {
        const Sprite* s = owned.get();
        if (s == nullptr) continue;
        if (s->id != id) books.Add("AllSprites entry " + std::to_string(id) + " holds " + SpriteText(s));
        if (s->type == nullptr || s->type != FindSpriteType(s->typeIndex)) {
            books.Add(SpriteText(s) + " has no type of its own");
            continue;
        }
        if (!Finite(s->position) || !Finite(s->stepFrom) || !Finite(s->stepTo) || !std::isfinite(s->health) ||
            !std::isfinite(s->stepProgress))
            books.Add(SpriteText(s) + " has a position, step or health that is not finite");
        const Kind kind = KindOf(*s);
        const bool inPeople = People.count(id) != 0, inTraps = AnimatedProps.count(id) != 0,
                   inFurniture = StaticProps.count(id) != 0;
        if (inPeople != (kind == Kind::Person) || inTraps != (kind == Kind::Trap) ||
            inFurniture != (kind == Kind::Furniture))
            books.Add(SpriteText(s) + " is not in exactly the registry of its kind");
        if (kind == Kind::Person && !s->markedTiles.empty()) books.Add(SpriteText(s) + " is a person with a footprint");
        std::set<int> own;
        for (int cell : s->markedTiles) {
            if (!IsCellIndex(cell)) {
                books.Add(SpriteText(s) + " marks cell " + std::to_string(cell) + " off the grid");
                continue;
            }
            if (!own.insert(cell).second) books.Add(SpriteText(s) + " marks cell " + CellText(cell) + " twice");
            coveredBy[cell].push_back(s);
        }
    }
    CheckRegistry(books, "People", People, alive, Kind::Person, false);
    CheckRegistry(books, "AnimatedProps", AnimatedProps, alive, Kind::Trap, false);
    CheckRegistry(books, "StaticProps", StaticProps, alive, Kind::Furniture, false);
    CheckRegistry(books, "HostileSprites", HostileSprites, alive, Kind::Person, true);
    if (SelectedProp != nullptr && alive.count(SelectedProp) == 0) books.Add("the selected prop is not a live sprite");

    // Every cell: its occupancy against the footprints, its door pointers
    // against the registry, and who stands in it.
    std::unordered_map<const Door*, int> doorEdges;
    std::unordered_set<const Door*> registered;
    for (const auto& [key, d] : DoorRegistry) {
        if (!d) {
            books.Add("door registry entry " + std::to_string(key) + " is null");
            continue;
        }
        registered.insert(d.get());
    }
    for (int cell = 0; cell < CellCount(); ++cell) {
        const Cell& c = CellRef(cell);
        auto covered = coveredBy.find(cell);
        const size_t props = covered == coveredBy.end() ? 0 : covered->second.size();
        if (c.Occupied && props != 1)
            books.Add("cell " + CellText(cell) + " is Occupied and covered by " + std::to_string(props) + " props");
        if (!c.Occupied && props != 0) books.Add("cell " + CellText(cell) + " is covered by a prop but not Occupied");
        if (props == 1 && c.PropSprite != covered->second.front())
            books.Add("cell " + CellText(cell) + " names another PropSprite than " +
                      SpriteText(covered->second.front()));
        if (props == 0 && c.PropSprite != nullptr) books.Add("cell " + CellText(cell) + " names a PropSprite it lacks");

        const Door* edges[2] = {c.ColDoor, c.RowDoor};  // indexed by DoorEdge
        for (int edge = 0; edge < 2; ++edge) {
            const Door* d = edges[edge];
            if (d == nullptr) continue;
            doorEdges[d] += 1;
            if (registered.count(d) == 0) {
                books.Add("cell " + CellText(cell) + " holds a door the registry does not know");
                continue;
            }
            if (d->Cell != cell || d->Edge != edge)
                books.Add("cell " + CellText(cell) + " holds the door of cell " + CellText(d->Cell));
            const bool wall = edge == DoorOnColEdge ? c.ColWall != 0 : c.RowWall != 0;
            if (wall) books.Add("cell " + CellText(cell) + " has a wall and a door on one edge");
        }

        for (const Sprite* s : c.Sprites)
            if (alive.count(s) == 0 && outside.count(s) == 0)
                books.Add("cell " + CellText(cell) + " lists a sprite that is gone");
    }
    for (const auto& [key, d] : DoorRegistry) {
        if (!d) continue;
        if (key != DoorKey(d->Cell, d->Edge))
            books.Add("door registry key " + std::to_string(key) + " holds the door of cell " + CellText(d->Cell));
        const int edges = doorEdges.count(d.get()) ? doorEdges[d.get()] : 0;
        if (edges != 1)
            books.Add("door of cell " + CellText(d->Cell) + " is referenced by " + std::to_string(edges) + " edges");
    }
    std::unordered_set<const Door*> listed;
    for (const Door* d : AllDoors) {
        if (registered.count(d) == 0) books.Add("the list of all doors holds a door the registry does not know");
        if (!listed.insert(d).second) books.Add("the list of all doors holds a door twice");
    }
    if (listed.size() != registered.size())
        books.Add("the list of all doors has " + std::to_string(AllDoors.size()) + " doors, the registry " +
                  std::to_string(registered.size()));

    if (!std::isfinite(Energy)) books.Add("Energy is not finite");
    if (!std::isfinite(Awareness)) books.Add("Awareness is not finite");
    if (!std::isfinite(GameWorld.PropValue)) books.Add("PropValue is not finite");
    return books.problems;
}

Outcome Check(Invocation&) {
    const std::vector<std::string> problems = CheckBooks();
    JsonLine j;
    j.BeginObject().Field("ok", problems.empty()).BeginArray("problems");
    for (const std::string& p : problems) j.String(p);
    PrintLine(j.EndArray().EndObject().Text());
    return Outcome::Ok;
}

// ---- the soak -----------------------------------------------------------

Outcome Soak(Invocation& call) {
    double minutes;
    if (!ParseDouble(call.args[0], minutes) || !(minutes > 0.0) || minutes > 600.0) {
        call.error = "MINUTES runs up to 600";
        return Outcome::BadArguments;
    }
    const int start = SimClock;
    const int end = start + static_cast<int>(minutes * 3600.0);
    int ticks = 0, checks = 0, maxPeople = 0, capReachedAt = -1, bulldozers = 0;
    int nextCheck = (start / CheckEvery + 1) * CheckEvery;
    // A tick that runs no sub-step (a lost game, a speech that would not
    // go) must not spin forever: the soak gives up after this many.
    int idleTicks = 0;
    while (SimClock < end && idleTicks < 600) {
        for (int page = 0; page < 50 && GuideVisible; ++page) GuideClick();
        const size_t dozersBefore = Bulldozers.size();
        const int clockBefore = SimClock;
        const int t = TickIndex;
        TickIndex += 1;
        RunTick(t);
        ++ticks;
        idleTicks = SimClock == clockBefore ? idleTicks + 1 : 0;
        if (Bulldozers.size() > dozersBefore) bulldozers += static_cast<int>(Bulldozers.size() - dozersBefore);
        const int people = static_cast<int>(People.size());
        if (people > maxPeople) maxPeople = people;
        if (capReachedAt < 0 && people >= PersonCap) capReachedAt = SimClock;
        // Looked at before the frame's refresh rebuilds the cell lists, so
        // that a sprite freed during the tick but still listed is caught.
        if (SimClock >= nextCheck) {
            ++checks;
            nextCheck = (SimClock / CheckEvery + 1) * CheckEvery;
            const std::vector<std::string> problems = CheckBooks();
            if (!problems.empty()) {
                std::fflush(stdout);
                for (size_t i = 0; i < problems.size() && i < ProblemsShown; ++i)
                    std::fprintf(stderr, "soak: sub-step %d: %s\n", SimClock, problems[i].c_str());
                if (problems.size() > ProblemsShown)
                    std::fprintf(stderr, "soak: ... and %zu more\n", problems.size() - ProblemsShown);
                call.error = std::to_string(problems.size()) + " broken checks at sub-step " + std::to_string(SimClock);
                return Outcome::Failed;
            }
        }
        RefreshAllSprites();
        RefreshGhostCell();
        AutoPlayTick();
    }
    PrintLine(JsonLine()
                  .BeginObject()
                  .Field("subSteps", SimClock - start)
                  .Field("ticks", ticks)
                  .Field("checks", checks)
                  .Field("maxPeople", maxPeople)
                  .Field("capReachedAt", capReachedAt)
                  .Field("bulldozers", bulldozers)
                  .Field("level", ReputationLevel)
                  .Field("lost", GameLost)
                  .EndObject()
                  .Text());
    return Outcome::Ok;
}

// ---- breaking the books on purpose --------------------------------------

Outcome Tamper(Invocation& call) {
    const std::string& what = call.args[0];
    if (what == "registry") {
        int id;
        if (!ParseInt(call.args[1], id) || People.erase(id) + AnimatedProps.erase(id) + StaticProps.erase(id) == 0) {
            call.error = "no person, trap or furniture with that id";
            return Outcome::BadArguments;
        }
        return Outcome::Ok;
    }
    int cell;
    if (!ParseCell(call.args[1], cell)) return Outcome::BadArguments;
    if (what == "occupied") {
        CellRef(cell).Occupied = 1;
        return Outcome::Ok;
    }
    if (what == "door") {
        if (DoorRegistry.empty() || CellRef(cell).ColDoor != nullptr) {
            call.error = "no door to hang, or the edge has one";
            return Outcome::BadArguments;
        }
        CellRef(cell).ColDoor = DoorRegistry.begin()->second.get();
        return Outcome::Ok;
    }
    call.error = "WHAT is registry, occupied or door";
    return Outcome::BadArguments;
}

SimrunCommand fullhouse({"fullhouse", 2, 2, "fullhouse COLS ROWS", FullHouse});
SimrunCommand check({"check", 0, 0, "check", Check});
SimrunCommand soak({"soak", 1, 1, "soak MINUTES", Soak});
SimrunCommand tamper({"tamper", 2, 2, "tamper registry ID | tamper occupied CELL | tamper door CELL", Tamper});
}  // namespace