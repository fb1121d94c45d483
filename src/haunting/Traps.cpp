/*
 * Finds the cells from which a trap can touch people, springs it on visitors there, and judges
 * whether its room lets it work. TrapTrigger looks for one fresh visitor in the ContactCells and
 * hands over to FireTrap, which gathers the people in contact again and scares them. The trap's
 * lastFireClock holds the reload, while each person's scaredBy remembers the trap ids that already
 * had their effect. TrapRoomCheck works apart from this, recording the events that TrapDisabled
 * later looks for.
 */
#include "haunting/Traps.h"

#include <cstdint>
#include <iterator>
#include <set>
#include <string>

#include "app/LoopState.h"
#include "audio/Sound.h"
#include "data/SpriteType.h"
#include "sprites/Fear.h"
#include "sprites/Registries.h"
#include "sprites/SpriteLife.h"
#include "ui/Phrases.h"
#include "world/Movement.h"
#include "world/Reachability.h"
#include "world/World.h"

namespace {

bool InGrid(int col, int row) {
    return col >= 0 && row >= 0 && col < GameWorld.Width && row < GameWorld.Height;
}

const Cell* CellOf(int col, int row) { return InGrid(col, row) ? &CellRef(row * GameWorld.Width + col) : nullptr; }

// The edge toward the previous row (above) of a cell; a cell off the grid
// closes nothing.
bool RowEdgeOpen(int col, int row) {
    // A cell stores only the edges toward its previous row and column, so the lower edge of a
    // block is asked of the cell beneath it.
    const Cell* c = CellOf(col, row);
    return c == nullptr || (!c->RowWall && c->RowDoor == nullptr);
}
bool ColEdgeOpen(int col, int row) {
    const Cell* c = CellOf(col, row);
    return c == nullptr || (!c->ColWall && c->ColDoor == nullptr);
}

bool IsVisitor(const Sprite* p) { return p->type != nullptr && p->IsPerson() && !IsHostile(p->type); }

// A trap is heard as it springs: one of its type's "Fire" sounds, picked
// by the clock rather than by rand() so that sound leaves the game's
// random sequence (and with it every visitor's fate) untouched.
void PlayFireSound(const SpriteType& t) {
    const std::set<std::string>* files = SoundSetFiles("Fire", t.Index);
    if (files == nullptr || files->empty()) return;
    // The unsigned cast keeps the remainder from going negative; clock 125 with four files picks
    // index 1 in the set's sorted order.
    PlayEffect(*std::next(files->begin(), static_cast<long>(static_cast<unsigned>(SimClock) % files->size())));
}
}  // namespace

ContactSize ContactSizeOf(int placementCode) {
    switch (placementCode) {
        // Columns come first, and the digits in a name do not settle the block: Place2X1UW covers
        // 3 by 1, Place2X1L one column by two rows.
        case Place1X1LW:
        case Place2X1UW:
        case Place3X1LWallR:
            return {3, 1};
        case Place2X2: return {2, 2};
        case Place3X3: return {3, 3};
        case Place3X2L: return {2, 3};
        case Place2X1U: return {2, 1};
        case Place2X1L: return {1, 2};
        case Place3X1L: return {1, 3};
        case Place3X2U: return {3, 2};
        case Place6X3L: return {6, 3};
        case Place2X8: return {2, 8};
        default: return {1, 1};
    }
}

std::vector<int> ContactCells(const Sprite& s) {
    std::vector<int> cells;
    const int W = GameWorld.Width;
    const int anchor = CellIndexAt(s.position);
    if (anchor < 0 || s.type == nullptr) return cells;
    const int c = anchor % W, r = anchor / W;
    const ContactSize size = ContactSizeOf(s.type->PlacementType);
    // C2 and R2 lie one past the block. A 2 by 1 block at column 4, row 6 gives 6 and 7, and on
    // open floor ten contact cells: six at the sides, four at the corners.
    const int C2 = c + size.columns, R2 = r + size.rows;
    auto add = [&](int col, int row) {
        if (InGrid(col, row)) cells.push_back(row * W + col);
    };
    for (int i = c; i < C2; ++i) {
        if (RowEdgeOpen(i, r)) add(i, r - 1);
        if (RowEdgeOpen(i, R2)) add(i, R2);
    }
    for (int j = r; j < R2; ++j) {
        if (ColEdgeOpen(c, j)) add(c - 1, j);
        if (ColEdgeOpen(C2, j)) add(C2, j);
    }
    if (RowEdgeOpen(C2, R2) && ColEdgeOpen(C2, R2)) add(C2, R2);
    // Here and for the two corners below, one open edge between the corner cell and a neighbouring
    // side cell is enough.
    if (RowEdgeOpen(c - 1, R2) || ColEdgeOpen(c, R2)) add(c - 1, R2);
    if (ColEdgeOpen(C2, r - 1) || RowEdgeOpen(C2, r)) add(C2, r - 1);
    if (RowEdgeOpen(c - 1, r) || ColEdgeOpen(c, r - 1)) add(c - 1, r - 1);
    return cells;
}

// Being out of action is a recent event, not a flag, so a trap recovers by itself once nothing
// records a new one.
bool TrapDisabled(const Sprite& trap) { return EventWithin(trap, EventDisabled, TrapDisabledSpan); }

int TrapRoomProblemOf(const std::vector<int>& room) {
    // The answer holds cells, columns and rows. The cell count is judged first: 6 by 8 with 48
    // cells is too small, 4 by 20 with 80 is too narrow.
    if (room.size() < 3 || room[0] < TrapRoomCells) return TrapRoomTooSmall;
    if (room[1] < TrapRoomSide || room[2] < TrapRoomSide) return TrapRoomTooNarrow;
    return TrapRoomFine;
}

std::string TrapRoomProblemText(const std::vector<int>& room) {
    const int problem = TrapRoomProblemOf(room);
    if (problem == TrapRoomFine) return "";
    const int columns = room.size() >= 3 ? room[1] : 0, rows = room.size() >= 3 ? room[2] : 0;
    return FormatPhrase(problem == TrapRoomTooSmall ? "TRAP_ROOM_TOO_SMALL" : "TRAP_ROOM_TOO_NARROW", columns, rows);
}

void TrapRoomCheck(Sprite& trap) {
    const int cell = CellIndexAt(trap.position);
    const std::vector<int> room = RoomInfo(cell);
    if (TrapRoomProblemOf(room) != TrapRoomFine) {
        RecordEvent(trap, EventDisabled);
    } else if (CellRef(cell).Tile < 3) {
        // CheckPlacement refuses the same tiles, those below 3, with MsgNotInside.
        RecordEvent(trap, EventDisabled);
    }
}

void TrapTrigger(Sprite& trap) {
    for (int cell : ContactCells(trap)) {
        for (const Sprite* p : CellRef(cell).Sprites) {
            if (!IsVisitor(p) || p->scaredBy.count(trap.id) != 0) continue;
            // The reload lets only the first asker through; nobody after it
            // this sub-step could fire the trap either.
            FireTrap(trap);
            return;
        }
    }
}

void FireTrap(Sprite& trap) {
    if (trap.type == nullptr) return;
    const SpriteType& t = *trap.type;
    // Fired at 1000, the trap stays quiet up to 1119 and can fire again at 1120.
    if (static_cast<long long>(SimClock) < static_cast<long long>(trap.lastFireClock) + TrapReload) return;
    const long frame = static_cast<long>(trap.frame);
    if (frame >= t.Frame(1) && frame < t.Frame(2)) return;

    // Gathered before anyone is scared, so that a reaction which moves a person between cells
    // cannot upset the loop over a cell's list.
    std::vector<Sprite*> touched;
    for (int cell : ContactCells(trap))
        for (Sprite* p : CellRef(cell).Sprites)
            if (p->type != nullptr && p->IsPerson()) touched.push_back(p);

    for (Sprite* p : touched) {
        if (IsHostile(p->type) || p->scaredBy.count(trap.id) != 0) continue;
        // This branch makes no scaredBy entry of its own; the entry below belongs to TrapScare's
        // victims.
        if (p->type->Trait == TraitKind::Idiot) {
            IdiotReaction(*p, t, trap, trap.position.x, trap.position.y);
            continue;
        }
        TrapScare(*p, t, trap.position.x, trap.position.y);
        p->scaredBy.insert(trap.id);
    }
    // Reached even when nobody was touched, so a direct call still costs the reload.
    SetAnimation(trap, 1);
    trap.lastFireClock = SimClock;
    PlayFireSound(t);
}

int TrapsInRoom(int cell) {
    if (!IsCellIndex(cell)) return 0;
    const int n = CellCount();
    const int16_t tile = CellRef(cell).Tile;
    std::vector<uint8_t> inRoom(static_cast<size_t>(n), 0);
    std::vector<int> stack{cell};
    // Cells are marked when pushed, not when popped, so none enters the stack twice. The fill
    // spreads over four sides and stops where StepRoom forbids the step or the tile differs from
    // the starting cell's.
    inRoom[static_cast<size_t>(cell)] = 1;
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        for (int d = 0; d < 4; ++d) {
            if (!CanStep(at, d, StepRoom)) continue;
            const int next = StepTarget(at, d);
            if (!IsCellIndex(next) || inRoom[static_cast<size_t>(next)] || CellRef(next).Tile != tile) continue;
            inRoom[static_cast<size_t>(next)] = 1;
            stack.push_back(next);
        }
    }
    int traps = 0;
    for (const auto& entry : AnimatedProps) {
        // A prop whose position gives no cell is not counted, which also keeps the index into
        // inRoom valid.
        const int at = CellIndexAt(entry.second->position);
        if (at >= 0 && inRoom[static_cast<size_t>(at)]) ++traps;
    }
    return traps;
}
