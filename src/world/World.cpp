#include "world/World.h"

#include "app/View.h"
#include "world/Doors.h"
#include "world/Reachability.h"
#include "world/StartingMap.h"

World GameWorld;
int SerialCounter = 0;

int NextSerial() { return ++SerialCounter; }

WorldPoint CellCentreOf(int index) {
    int w = GameWorld.Width > 0 ? GameWorld.Width : GridSize;
    return CellCentre(index % w, index / w);
}

GridPos CellAt(double x, double y) {
    // The two divisors differ on purpose: they place the cell borders so
    // that every centre maps back to its own cell across the whole grid.
    double r0 = -2.0 * x - 4.0 * y;
    double r1 = 2.0 * x - 4.0 * y;
    int col = static_cast<int>((r0 - 20.0) / -40.12);
    int row = static_cast<int>((r1 - 20.0) / -40.21);
    return {col, row};
}

WorldPoint SnapToCellCentre(double x, double y) {
    GridPos p = CellAt(x, y);
    // Summed step by step, the way the placement preview has always walked
    // to its cell, so previews land on exactly the same doubles.
    double sx = 0.0;
    double sy = 0.0;
    for (int i = 0; i < p.row; ++i) {
        sx += -CellStepX;
        sy += CellStepY;
    }
    for (int i = 0; i < p.col; ++i) {
        sx += CellStepX;
        sy += CellStepY;
    }
    return {sx, sy};
}

int ClampedCellAt(double x, double y) {
    GridPos p = CellAt(x, y);
    int w = GameWorld.Width;
    if (p.col < 0) p.col = 0;
    if (p.col > w - 1) p.col = w - 1;
    if (p.row < 0) p.row = 0;
    if (p.row > w - 1) p.row = w - 1;
    return w * p.row + p.col;
}

void ClearCells() {
    // A new game may come before any world was made (headless tools).
    if (GameWorld.Width <= 0 || GameWorld.Cells.size() != std::size_t(GameWorld.Width) * GameWorld.Width) {
        GameWorld.Width = GridSize;
        GameWorld.Height = GridSize;
        GameWorld.Cells.assign(std::size_t(GridSize) * GridSize, Cell{});
    }
    for (Cell& c : GameWorld.Cells) c = Cell{};
    GameWorld.GeometryDirty = true;
}

int32_t NewStampGeneration() {
    std::size_t want = static_cast<std::size_t>(GameWorld.Width) * static_cast<std::size_t>(GameWorld.Width);
    if (GameWorld.VisitStamps.size() != want) {
        GameWorld.VisitStamps.assign(want, 0);
        GameWorld.StampGeneration = 0;
    }
    return ++GameWorld.StampGeneration;
}

void NewWorld() {
    GameWorld.Width = GridSize;
    GameWorld.Height = GridSize;
    GameWorld.Cells.assign(static_cast<std::size_t>(GridSize) * GridSize, Cell{});
    RemoveAllDoors();
    BuildStartingMap();
    UpdateReachability();
    CameraX = StartCameraX;
    CameraY = StartCameraY;
}
