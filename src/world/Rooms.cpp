/*
 * Lays floors on rectangles of the grid and keeps walls, doors and props in step with them. A cell
 * holds the wall and door of its own top edge (Row) and left edge (Col), so the right and bottom
 * sides of a rectangle belong to the neighbours beyond it. PlaceRoom first lets SetTiles write the
 * tiles, clear inner edges and sell props, then raises walls around the floor and ends with
 * RemoveDanglingWalls. PredictFloorLoss applies the same selling and door rules without changing
 * the grid, so both sides must change together. Reachability is left for the caller to recompute.
 */
#include "world/Rooms.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/DataCatalogue.h"
#include "haunting/EconomyState.h"
#include "sprites/Registries.h"
#include "world/Doors.h"
#include "world/Props.h"
#include "world/World.h"

namespace {

// The tile type Index whose wall picture an outer wall shows: the road's.
constexpr int16_t OuterWallPicture = 1;

bool InGrid(int col, int row) { return col >= 0 && row >= 0 && col < GameWorld.Width && row < GameWorld.Height; }
// Cells are numbered row by row: in a grid 50 wide, column 3 of row 2 is cell 103. Nothing is
// checked here, so callers clamp or ask InGrid first.
int At(int col, int row) { return row * GameWorld.Width + col; }
Cell& CellAtPos(int col, int row) { return CellRef(At(col, row)); }

// An index without a tile type counts as a floor without walls.
bool TileHasWalls(int tile) {
    const TileType* t = FindTileType(tile);
    return t != nullptr && t->Walls;
}

// The wall picture of a tile when it has walls, otherwise the outer wall.
int16_t PictureOrOuter(int tile) { return TileHasWalls(tile) ? static_cast<int16_t>(tile) : OuterWallPicture; }

// A wall is only ever raised on an edge without a door.
void RaiseColWall(Cell& c, int16_t picture) {
    if (c.ColDoor) return;
    c.ColWall = 1;
    c.ColWallTexture = picture;
}

void RaiseRowWall(Cell& c, int16_t picture) {
    if (c.RowDoor) return;
    c.RowWall = 1;
    c.RowWallTexture = picture;
}

// A prop can stand on several cells and is met once for each of them; keeping it once means it is
// removed and refunded once.
void MarkOnce(std::vector<Sprite*>& marked, Sprite* s) {
    if (std::find(marked.begin(), marked.end(), s) == marked.end()) marked.push_back(s);
}

}  // namespace

bool PropGoesUnderNewFloor(const Sprite& prop, int col0, int row0, int col1, int row1) {
    const SpriteType* type = prop.type;
    if (type == nullptr || IsTreeIndex(prop.typeIndex)) return true;
    // PlacementType 1 and 2 and props without marked tiles are never measured against the
    // rectangle, and stay.
    if (type->PlacementType == 1 || type->PlacementType == 2 || prop.markedTiles.empty()) return false;
    // Furniture that reaches past the rectangle would stand across the new
    // walls.
    const int W = GameWorld.Width;
    Footprint f = FootprintOf(type->PlacementType);
    // The first marked tile is taken as the top left cell of the footprint. On columns 4 to 6, a
    // prop two columns wide anchored in 5 ends in 6 and fits; anchored in 6 it ends in 7 and goes.
    int anchor = prop.markedTiles.front();
    int ac = anchor % W, ar = anchor / W;
    return ac < col0 || ac + f.columns - 1 > col1 || ar + f.rows - 1 > row1 || ar < row0;
}

FloorLoss PredictFloorLoss(int col0, int row0, int col1, int row1, int tile) {
    const int W = GameWorld.Width;
    const int H = GameWorld.Height;
    FloorLoss loss;
    // Corners are put in order for free floors only, exactly as PlaceRoom does. A house floor
    // needs ordered corners, otherwise the loops below run zero times and nothing is counted.
    if (tile < 3) {
        if (col0 > col1) std::swap(col0, col1);
        if (row0 > row1) std::swap(row0, row1);
    }
    col0 = std::max(col0, 0);
    row0 = std::max(row0, 0);
    col1 = std::min(col1, W - 1);
    row1 = std::min(row1, H - 1);
    const bool freeTile = tile == 0 || tile == 1;
    std::vector<const Sprite*> counted;
    // SetTiles pays half the Cost back; what a free floor sells after it
    // goes for half in whole energy.
    auto sell = [&](const Sprite* prop, bool bySetTiles) {
        if (prop->type == nullptr || IsTreeIndex(prop->typeIndex)) return;
        // A prop spanning several cells is counted at the first one only.
        if (std::find(counted.begin(), counted.end(), prop) != counted.end()) return;
        counted.push_back(prop);
        (prop->IsTrap() ? loss.trapsSold : loss.propsSold) += 1;
        // The two ways of selling round differently: a Cost of 25 brings back 12.5 through
        // SetTiles but 12 through PlaceRoom.
        loss.refund += bySetTiles ? prop->type->Cost * 0.5 : double(prop->type->Cost / 2);
    };
    auto door = [&](bool there) { loss.doorsRemoved += there ? 1 : 0; };
    for (int row = row0; row <= row1; ++row)
        for (int col = col0; col <= col1; ++col) {
            const int i = At(col, row);
            const Cell& c = CellRef(i);
            // The top edge of the first row and the left edge of the first column are the
            // rectangle's outline, where SetTiles leaves doors alone; only edges between two of
            // its cells count.
            if (row != row0) door(c.RowDoor != nullptr);
            if (col != col0) door(c.ColDoor != nullptr);
            // A free floor sells whatever stands on it (PlaceRoom's first
            // step after SetTiles); a house floor only what reaches out.
            if (c.PropSprite != nullptr) {
                // The answer also picks the refund: true means SetTiles sells the prop, false on a
                // free floor means it survives until PlaceRoom sells it.
                const bool goes = PropGoesUnderNewFloor(*c.PropSprite, col0, row0, col1, row1);
                if (goes || tile < 3) sell(c.PropSprite, goes);
            }
            // The right and bottom outline is held by the neighbours outside, and those doors go
            // only when free ground lies on both sides. A door into a house floor stays.
            if (freeTile) {
                // Inside the rectangle those edges were counted above.
                if (col == col1 && col + 1 < W && (CellRef(i + 1).Tile == 0 || CellRef(i + 1).Tile == 1))
                    door(CellRef(i + 1).ColDoor != nullptr);
                if (row == row1 && row + 1 < H && (CellRef(i + W).Tile == 0 || CellRef(i + W).Tile == 1))
                    door(CellRef(i + W).RowDoor != nullptr);
            }
        }
    return loss;
}

void SetTiles(int col0, int row0, int col1, int row1, int tile) {
    const int W = GameWorld.Width;
    const int H = GameWorld.Height;
    // All cells of one laying share a single stamp.
    const int fresh = NextSerial();
    col0 = std::max(col0, 0);
    row0 = std::max(row0, 0);
    col1 = std::min(col1, W - 1);
    row1 = std::min(row1, H - 1);
    const bool freeTile = tile == 0 || tile == 1;
    std::vector<Sprite*> marked;

    for (int row = row0; row <= row1; ++row) {
        for (int col = col0; col <= col1; ++col) {
            const int i = At(col, row);
            Cell& c = CellRef(i);
            c.Stamp = fresh;
            c.Tile = static_cast<int16_t>(tile);
            // Cleared until UpdateReachability runs again, so a count of reachable cells taken
            // between the two would be wrong.
            c.Reachable = 0;
            // Edges inside the rectangle are opened, while a wall or door on its top or left
            // outline is kept for PlaceRoom to work with.
            if (row != row0) {
                c.RowWall = 0;
                DetachDoor(i, DoorOnRowEdge);
            }
            if (col != col0) {
                c.ColWall = 0;
                DetachDoor(i, DoorOnColEdge);
            }
            if (Sprite* prop = c.PropSprite) {
                // Props are only collected here and removed after the loops, so the grid's prop
                // pointers do not change while it is being walked.
                if (PropGoesUnderNewFloor(*prop, col0, row0, col1, row1)) MarkOnce(marked, prop);
            } else {
                // A prop that stays keeps its cells occupied; the flag is cleared only where
                // nothing stands.
                c.Occupied = 0;
            }
            // Two pieces of free ground need nothing between them, so the edge toward a free
            // neighbour on the right or below is opened too.
            if (freeTile) {
                if (col + 1 < W) {
                    Cell& right = CellRef(i + 1);
                    if (right.Tile == 0 || right.Tile == 1) {
                        right.ColWall = 0;
                        DetachDoor(i + 1, DoorOnColEdge);
                    }
                }
                if (row + 1 < H) {
                    Cell& below = CellRef(i + W);
                    if (below.Tile == 0 || below.Tile == 1) {
                        below.RowWall = 0;
                        DetachDoor(i + W, DoorOnRowEdge);
                    }
                }
            }
        }
    }

    // Trees make way for the new floor and keep a cell's distance from it.
    for (int row = std::max(row0 - 1, 0); row <= std::min(row1 + 1, H - 1); ++row) {
        for (int col = std::max(col0 - 1, 0); col <= std::min(col1 + 1, W - 1); ++col) {
            // The comparison uses the bounds before clamping. With row0 at 0 the ring row would be
            // -1, which the loop never visits, so row 0 is not mistaken for part of the ring.
            bool ring = row == row0 - 1 || row == row1 + 1 || col == col0 - 1 || col == col1 + 1;
            if (!ring) continue;
            Sprite* prop = CellAtPos(col, row).PropSprite;
            if (prop != nullptr && IsTreeIndex(prop->typeIndex)) MarkOnce(marked, prop);
        }
    }

    for (Sprite* s : marked) {
        // The refund is read before RemoveSprite so that nothing depends on the sprite afterwards.
        // Sprites without a type or whose type is not a Prop bring back nothing.
        double refund = (s->type != nullptr && s->type->Prop) ? s->type->Cost * 0.5 : 0.0;
        RemoveSprite(s);
        Energy += refund;
    }
    GameWorld.GeometryDirty = true;
}

void PlaceRoom(int col0, int row0, int col1, int row1, int tile) {
    const int W = GameWorld.Width;
    const int H = GameWorld.Height;
    if (tile < 3) {
        if (col0 > col1) std::swap(col0, col1);
        if (row0 > row1) std::swap(row0, row1);
    }
    SetTiles(col0, row0, col1, row1, tile);
    // SetTiles clamped only its own copies of the corners; without the same clamp here the loops
    // below would index cells outside the grid.
    col0 = std::max(col0, 0);
    row0 = std::max(row0, 0);
    col1 = std::min(col1, W - 1);
    row1 = std::min(row1, H - 1);

    if (tile < 3) {
        // Whatever still stands on free ground is sold.
        std::vector<Sprite*> left;
        for (int row = row0; row <= row1; ++row)
            for (int col = col0; col <= col1; ++col)
                if (Sprite* prop = CellAtPos(col, row).PropSprite) MarkOnce(left, prop);
        // SetTiles has already sold what reached past the rectangle, so these are the props that
        // fitted inside or were never measured.
        for (Sprite* s : left) {
            int refund = s->type != nullptr ? s->type->Cost / 2 : 0;
            RemoveSprite(s);
            Energy += refund;
        }
        // Houses beside the new ground stay closed.
        for (int r = row0; r <= row1; ++r) {
            // The wall on the left side is held by the first column of the rectangle itself and
            // shows the house floor beside it. The right side is held by the house cell beyond, as
            // the next block shows.
            if (col0 - 1 >= 0) {
                int leftTile = CellAtPos(col0 - 1, r).Tile;
                Cell& edge = CellAtPos(col0, r);
                if (TileHasWalls(leftTile) && !edge.ColDoor) RaiseColWall(edge, static_cast<int16_t>(leftTile));
            }
            if (col1 + 1 < W) {
                Cell& right = CellAtPos(col1 + 1, r);
                int inner = CellAtPos(col1, r).Tile;
                if (TileHasWalls(right.Tile) && !right.ColDoor) RaiseColWall(right, PictureOrOuter(inner));
            }
        }
        // The same for the other two sides: the bottom wall is held by the row below the
        // rectangle, the top wall by its own first row.
        for (int c = col0; c <= col1; ++c) {
            if (row1 + 1 < H) {
                Cell& below = CellAtPos(c, row1 + 1);
                int inner = CellAtPos(c, row1).Tile;
                if (TileHasWalls(below.Tile) && !below.RowDoor) RaiseRowWall(below, PictureOrOuter(inner));
            }
            if (row0 - 1 >= 0) {
                int aboveTile = CellAtPos(c, row0 - 1).Tile;
                Cell& edge = CellAtPos(c, row0);
                if (TileHasWalls(aboveTile) && !edge.RowDoor) RaiseRowWall(edge, static_cast<int16_t>(aboveTile));
            }
        }
    } else {
        const int16_t T = static_cast<int16_t>(tile);
        for (int r = row0; r <= row1; ++r) {
            // Right: to the end of the run of this floor.
            for (int col = col1; CellAtPos(col, r).Tile == T;) {
                if (col + 1 >= W) break;
                Cell& next = CellAtPos(col + 1, r);
                if (next.ColWall || next.ColDoor) {
                    next.ColWallTexture = T;
                    break;
                }
                if (next.Tile != T) {
                    RaiseColWall(next, T);
                    break;
                }
                ++col;
            }
            // Left: to the start of the run.
            for (int col = col0; CellAtPos(col, r).Tile == T;) {
                Cell& here = CellAtPos(col, r);
                if (here.ColWall || here.ColDoor) {
                    // The new floor's picture is used only when the floor to the left has walls as
                    // well; otherwise the wall shows the outer picture.
                    if (col >= 1) here.ColWallTexture = TileHasWalls(CellAtPos(col - 1, r).Tile) ? T : OuterWallPicture;
                    break;
                }
                if (col == 0) break;
                int other = CellAtPos(col - 1, r).Tile;
                if (other != T) {
                    RaiseColWall(here, TileHasWalls(other) ? T : OuterWallPicture);
                    break;
                }
                --col;
            }
        }
        for (int c = col0; c <= col1; ++c) {
            // Top: up to the start of the run.
            for (int row = row0; CellAtPos(c, row).Tile == T;) {
                Cell& here = CellAtPos(c, row);
                if (here.RowWall || here.RowDoor) {
                    // Unlike the left side, a top wall takes the picture of the floor above it, or
                    // the outer picture when that floor has no walls.
                    if (row >= 1) here.RowWallTexture = PictureOrOuter(CellAtPos(c, row - 1).Tile);
                    break;
                }
                if (row == 0) break;
                int other = CellAtPos(c, row - 1).Tile;
                if (other != T) {
                    RaiseRowWall(here, PictureOrOuter(other));
                    break;
                }
                --row;
            }
            // Bottom: down to the end of the run.
            for (int row = row1; CellAtPos(c, row).Tile == T;) {
                if (row + 1 >= H) break;
                Cell& next = CellAtPos(c, row + 1);
                if (next.RowWall || next.RowDoor) {
                    next.RowWallTexture = T;
                    break;
                }
                if (next.Tile != T) {
                    RaiseRowWall(next, T);
                    break;
                }
                ++row;
            }
        }
    }
    // Must come last: the walls raised above may be the very pieces that hold an older wall's end,
    // and clearing earlier would take those down.
    RemoveDanglingWalls(col0, row0, col1, row1);
}

namespace {

// A door continues a wall as well as a wall piece does. Positions outside the grid hold nothing,
// so callers may ask about neighbours freely.
bool RowPiece(int col, int row) {
    if (!InGrid(col, row)) return false;
    const Cell& c = CellAtPos(col, row);
    return c.RowWall || c.RowDoor;
}

bool ColPiece(int col, int row) {
    if (!InGrid(col, row)) return false;
    const Cell& c = CellAtPos(col, row);
    return c.ColWall || c.ColDoor;
}

void TakeDownRowWall(int col, int row) {
    CellAtPos(col, row).RowWall = 0;
    DetachDoor(At(col, row), DoorOnRowEdge);
}

void TakeDownColWall(int col, int row) {
    CellAtPos(col, row).ColWall = 0;
    DetachDoor(At(col, row), DoorOnColEdge);
}

}  // namespace

void RemoveDanglingWalls(int col0, int row0, int col1, int row1) {
    const int W = GameWorld.Width;
    const int H = GameWorld.Height;
    // One cell for the outline, then ten more for walls leading away from it: a col0 of 20 starts
    // the search at column 9.
    int c0 = std::max(col0 - 1, 0) - 10;
    int r0 = std::max(row0 - 1, 0) - 10;
    int c1 = std::min(col1 + 1, W - 1) + 10;
    int r1 = std::min(row1 + 1, H - 1) + 10;
    // Row 0 and column 0 hold no walls of their own, and their
    // neighbours on the far side would lie outside the grid.
    c0 = std::max(c0, 1);
    r0 = std::max(r0, 1);
    c1 = std::min(c1, W - 1);
    r1 = std::min(r1, H - 1);

    // Loose left and top ends.
    for (int row = r0; row <= r1; ++row) {
        // Going right and down lets one pass eat a whole loose chain. If row walls stand on
        // columns 5 to 7 and the left end is free, removing 5 frees 6, and removing 6 frees 7.
        for (int col = c0; col <= c1; ++col) {
            Cell& p = CellAtPos(col, row);
            if (!p.RowWall && !p.ColWall) continue;
            // The left end of a row wall is the cell's top left corner. It holds if any other wall
            // or door meets that corner: from the left, downward or from above.
            if (p.RowWall && !RowPiece(col - 1, row) && !p.ColWall && !p.ColDoor && !ColPiece(col, row - 1))
                TakeDownRowWall(col, row);
            if (p.ColWall) {
                const Cell& up = CellAtPos(col, row - 1);
                // The top end of a column wall meets the same corner. Even when loose it is spared
                // if the wall goes on below and the cell above has a door in its top edge.
                if (!ColPiece(col, row - 1) && !RowPiece(col, row) && !RowPiece(col - 1, row) &&
                    (!ColPiece(col, row + 1) || !up.RowDoor))
                    TakeDownColWall(col, row);
            }
        }
    }
    // Loose right and bottom ends.
    for (int row = r1; row >= r0; --row) {
        // The reverse order does the same for chains whose right or bottom end is free, and sees
        // what the first pass took down.
        for (int col = c1; col >= c0; --col) {
            Cell& p = CellAtPos(col, row);
            if (p.RowWall && !RowPiece(col + 1, row) && !ColPiece(col + 1, row) && !ColPiece(col + 1, row - 1))
                TakeDownRowWall(col, row);
            // The bottom end is the corner below, where the next column piece and the two row
            // pieces of the row beneath can hold it.
            if (p.ColWall && !ColPiece(col, row + 1) && !RowPiece(col, row + 1) && !RowPiece(col - 1, row + 1))
                TakeDownColWall(col, row);
        }
    }
}
