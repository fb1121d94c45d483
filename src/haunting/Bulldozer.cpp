#include "haunting/Bulldozer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/LoopState.h"
#include "data/SpriteType.h"
#include "sprites/Fear.h"
#include "sprites/Registries.h"
#include "sprites/SpriteLife.h"
#include "world/Reachability.h"
#include "world/Rooms.h"
#include "world/World.h"

std::map<int, BulldozerEntry> Bulldozers;

namespace {

// One column toward column 0 every 60 sub-steps.
constexpr double StepX = CellStepX / 60.0;
constexpr double StepY = CellStepY / 60.0;
// The blade sits a little ahead of the picture's anchor.
constexpr double BladeOffset = 6.0;
constexpr int StartleRadius = 4;
constexpr int StartleSpan = 300;

bool InGrid(int col, int row) { return col >= 0 && row >= 0 && col < GameWorld.Width && row < GameWorld.Height; }

// What the reachability pass reads of a cell, besides its tile.
struct Passage {
    uint8_t rowWall, colWall, reachable;
    const Door* rowDoor;
    const Door* colDoor;
    bool operator==(const Passage& o) const {
        return rowWall == o.rowWall && colWall == o.colWall && rowDoor == o.rowDoor && colDoor == o.colDoor;
    }
};

// Laying ground can take down loose walls this far around the rectangle.
constexpr int WallReach = 13;

// Rubble on the 2 x 2 cells from (col, row), and whatever stood there gone.
void Flatten(int col, int row) {
    const int W = GameWorld.Width, H = GameWorld.Height;
    const int c0 = std::max(0, col - WallReach), c1 = std::min(W - 1, col + 1 + WallReach);
    const int r0 = std::max(0, row - WallReach), r1 = std::min(H - 1, row + 1 + WallReach);
    std::vector<Passage> before;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const Cell& x = CellRef(r * W + c);
            before.push_back({x.RowWall, x.ColWall, x.Reachable, x.RowDoor, x.ColDoor});
        }
    bool houseUnderBlade = false;
    for (int drow = 0; drow <= 1; ++drow)
        for (int dcol = 0; dcol <= 1; ++dcol)
            if (InGrid(col + dcol, row + drow) && CellRef((row + drow) * W + col + dcol).Tile > 2) houseUnderBlade = true;

    PlaceRoom(col, row, col + 1, row + 1, RubbleTile);
    for (int drow = 0; drow <= 1; ++drow) {
        for (int dcol = 0; dcol <= 1; ++dcol) {
            if (!InGrid(col + dcol, row + drow)) continue;
            if (Sprite* prop = CellRef((row + drow) * W + col + dcol).PropSprite) RemoveSprite(prop);
        }
    }

    // The ways in depend only on walls and doors, the house only on its
    // floors: out in the woods, where neither changed, every cell stays as
    // reachable as it was and the whole-map pass can be spared.
    bool passagesChanged = houseUnderBlade;
    size_t i = 0;
    for (int r = r0; r <= r1 && !passagesChanged; ++r)
        for (int c = c0; c <= c1 && !passagesChanged; ++c, ++i) {
            const Cell& x = CellRef(r * W + c);
            passagesChanged = !(before[i] == Passage{x.RowWall, x.ColWall, 0, x.RowDoor, x.ColDoor});
        }
    if (passagesChanged) {
        UpdateReachability();
        return;
    }
    i = 0;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c, ++i) CellRef(r * W + c).Reachable = before[i].reachable;
}

void Startle(const Sprite& b, WorldPoint from) {
    for (Sprite* p : PeopleNear(CellIndexAt(b.position), StartleRadius)) {
        // The dead stay where they fell.
        if (p->animation == SpriteDie || EventWithin(*p, EventStartled, StartleSpan)) continue;
        RunFrom(*p, from.x, from.y);
        RecordEvent(*p, EventStartled);
    }
}

void Dispose(std::map<int, BulldozerEntry>::iterator it) {
    // The removal bookkeeping (its cell list, the listeners that release
    // its pictures) without freeing: the registry owns the record.
    RemoveSprite(it->second.sprite.get());
    Bulldozers.erase(it);
}

}  // namespace

void SendBulldozer() {
    const int W = GameWorld.Width > 0 ? GameWorld.Width : GridSize;
    const int row = RandomHouseCell() / W;
    // Summed step by step like every cell centre the tools compute.
    double x = 0.0, y = 0.0;
    for (int i = 0; i < row; ++i) {
        x -= CellStepX;
        y += CellStepY;
    }
    for (int i = 0; i < W; ++i) {
        x += CellStepX;
        y += CellStepY;
    }
    std::unique_ptr<Sprite> b = CreateSprite(BulldozerTypeIndex, x, y, false);
    if (!b) return;
    const int id = b->id;
    Bulldozers[id] = BulldozerEntry{std::move(b), -1};
}

void BulldozerStep() {
    std::vector<int> leaving;
    for (auto& [id, entry] : Bulldozers) {
        Sprite& b = *entry.sprite;
        const size_t frames = b.type != nullptr ? b.type->Frames.size() : 0;
        b.frame += 1;
        if (b.frame >= frames) b.frame = 0;

        const WorldPoint before = b.position;
        b.position.x -= StepX;
        b.position.y -= StepY;
        const GridPos at = CellAt(b.position.x - BladeOffset, b.position.y - BladeOffset);
        if (at.col >= GameWorld.Width) continue;

        const int key = 15 * at.row + at.col;
        if (key != entry.lastCellKey && at.col >= 0 && at.row >= 0) {
            entry.lastCellKey = key;
            Flatten(at.col, at.row);
        }
        if (at.col < -1) {
            b.removeMe = true;
            leaving.push_back(id);
        }
        Startle(b, before);
    }
    for (int id : leaving) {
        auto it = Bulldozers.find(id);
        if (it != Bulldozers.end()) Dispose(it);
    }
}

void RemoveAllBulldozers() {
    while (!Bulldozers.empty()) Dispose(Bulldozers.begin());
}
