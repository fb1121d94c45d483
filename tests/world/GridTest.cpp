/*
 * Checks the 128 by 128 cell grid beneath the world: point-to-cell geometry, the starting house
 * with its bounds and doors, step rules, reachability, room queries and tree placement. A cell's
 * index is row * 128 + col, and the tests share the global GameWorld. Tests that write cells
 * directly call UpdateReachability or UpdateHouseBounds before reading the derived state. The
 * CanStep test runs without the WorldTest fixture, so it builds its own cells and empties them at
 * the end.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "world/Movement.h"
#include "world/Rooms.h"

TEST(CellGeometry, EveryCentreMapsBackToItsCell) {
    // The corners and an edge cell are included because an offset or rounding slip shows there
    // first; (64, 13) is the middle of the starting house.
    const GridPos cases[] = {{0, 0}, {1, 0}, {0, 1}, {64, 13}, {127, 127}, {127, 0}, {0, 127}};
    for (GridPos c : cases) {
        WorldPoint p = CellCentre(c.col, c.row);
        GridPos back = CellAt(p.x, p.y);
        EXPECT_EQ(back.col, c.col) << c.col << "," << c.row;
        EXPECT_EQ(back.row, c.row) << c.col << "," << c.row;
    }
    WorldPoint p = CellCentre(64, 13);
    EXPECT_DOUBLE_EQ(p.x, 510.0);
    EXPECT_NEAR(p.y, 387.6190476190476, 1e-12);
}

TEST(CellGeometry, SnapsAnyPointToItsCellCentreAndLeavesTheGridUnclamped) {
    WorldPoint c = CellCentre(20, 30);
    WorldPoint s = SnapToCellCentre(c.x + 3.0, c.y - 1.5);
    EXPECT_NEAR(s.x, c.x, 1e-9);
    EXPECT_NEAR(s.y, c.y, 1e-9);
    // Above the grid CellAt answers negative cells; snapping takes no steps.
    GridPos out = CellAt(0.0, -100.0);
    // Only the sum is tested, which proves that at least one coordinate is negative without fixing
    // which one.
    EXPECT_LT(out.col + out.row, 0);
    WorldPoint none = SnapToCellCentre(0.0, -100.0);
    EXPECT_EQ(none.x, 0.0);
}

TEST_F(WorldTest, FreshWorldHasItsHouseOfFortyNineReachableCells) {
    EXPECT_EQ(GameWorld.HouseCells.size(), 49u);
    for (int cell : GameWorld.HouseCells) {
        EXPECT_EQ(CellRef(cell).Tile, WoodFloor);
        EXPECT_EQ(CellRef(cell).Reachable, 1);
        // Undoes the index: 1725 gives column 61 and row 13, as 13 * 128 + 61 = 1725.
        int col = cell % 128, row = cell / 128;
        EXPECT_TRUE(col >= 61 && col <= 67 && row >= 10 && row <= 16);
    }
    const HouseBoundsRect& b = GameWorld.HouseBounds;
    EXPECT_EQ(b.minCol, 61);
    EXPECT_EQ(b.minRow, 10);
    EXPECT_EQ(b.maxCol, 67);
    EXPECT_EQ(b.maxRow, 16);
    EXPECT_EQ(AllDoors.size(), 4u);
    // A RowDoor sits on its cell's top edge and a ColDoor on its left edge. The doors at (64, 10)
    // and (61, 13) therefore belong to house cells, while those at (68, 13) and (64, 17) belong to
    // the cells just past the right and bottom sides.
    EXPECT_NE(CellRef(1344).RowDoor, nullptr);
    EXPECT_NE(CellRef(1725).ColDoor, nullptr);
    EXPECT_NE(CellRef(1732).ColDoor, nullptr);
    EXPECT_NE(CellRef(2240).RowDoor, nullptr);
    // The smallest door Index is the starting map's door type.
    EXPECT_EQ(CellRef(1344).RowDoor->TypeIndex, 3);
    EXPECT_EQ(CameraX, StartCameraX);
    EXPECT_EQ(CameraY, StartCameraY);
}

TEST_F(WorldTest, WithoutDoorsTheHouseIsCutOffAndLosesItsValue) {
    int before = GameWorld.HouseValue;
    for (int cell : {1344, 1725, 1732, 2240}) ASSERT_EQ(PlaceDoor(cell, true), DoorRemoved);
    UpdateReachability();
    // Each of the 49 floor cells counted 10 towards the value, so losing reachability costs
    // exactly 490 although the floor itself is still laid.
    EXPECT_EQ(before - GameWorld.HouseValue, 49 * 10);
    EXPECT_TRUE(GameWorld.HouseCells.empty());
    for (int row = 10; row <= 16; ++row)
        for (int col = 61; col <= 67; ++col) EXPECT_EQ(CellRef(CellIndex(col, row)).Reachable, 0);
    EXPECT_EQ(CellRef(OutsideCell).Reachable, 1);
}

TEST_F(WorldTest, RoomInfoOfTheStartingHouse) {
    // After the cell count and the two side lengths come the smallest column, largest row, largest
    // column and smallest row, so the row limits do not stand in min, max order.
    std::vector<int> expected{49, 7, 7, 61, 16, 67, 10, 0};
    EXPECT_EQ(RoomInfo(CellIndex(64, 13)), expected);
    EXPECT_EQ(LastRoomCell, CellIndex(64, 13));
    EXPECT_TRUE(RoomInfo(-1).empty());
    EXPECT_TRUE(RoomInfo(16384).empty());
}

TEST_F(WorldTest, HouseBoundsCoverAnLShapedHouse) {
    // A wing below the house reaching further left than the house's first
    // row: the left bound comes from the last row.
    for (int row = 17; row <= 19; ++row)
        for (int col = 55; col <= 62; ++col) CellRef(CellIndex(col, row)).Tile = StoneFloor;
    UpdateHouseBounds();
    EXPECT_EQ(GameWorld.HouseBounds.minCol, 55);
    EXPECT_EQ(GameWorld.HouseBounds.maxRow, 19);
    EXPECT_EQ(GameWorld.HouseBounds.maxCol, 67);
    // The bounds are a box around all floors, so (60, 15) counts as inside though it has no house
    // floor. Column 55 equals minCol and yet counts as outside.
    EXPECT_TRUE(IsInsideHouseBounds(CellIndex(60, 15)));
    EXPECT_FALSE(IsInsideHouseBounds(CellIndex(55, 15)));
}

// The side scans leave out one end row each: left of the house the last
// row, right of it the first. A floor standing out only in those rows does
// not move the bound; one row further in it does.
TEST_F(WorldTest, HouseBoundsSideScansSkipTheFarEndRow) {
    struct Case {
        const char* what;
        int col, row;  // one extra floor cell next to the starting house (61..67, 10..16)
        int minCol, maxCol, minRow, maxRow;
    };
    const Case cases[] = {
        {"left, in the last row", 55, 16, 61, 67, 10, 16},
        {"left, a row above the last", 55, 15, 55, 67, 10, 16},
        {"right, in the first row", 72, 10, 61, 67, 10, 16},
        {"right, a row below the first", 72, 11, 61, 72, 10, 16},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, or the previous case's extra floor cell would still widen
        // the bounds.
        NewWorld();
        CellRef(CellIndex(c.col, c.row)).Tile = StoneFloor;
        UpdateHouseBounds();
        const HouseBoundsRect& b = GameWorld.HouseBounds;
        EXPECT_EQ(b.minCol, c.minCol) << c.what;
        EXPECT_EQ(b.maxCol, c.maxCol) << c.what;
        EXPECT_EQ(b.minRow, c.minRow) << c.what;
        EXPECT_EQ(b.maxRow, c.maxRow) << c.what;
    }
}

TEST_F(WorldTest, RandomHouseCellWithoutAHouseIsTheLastCell) {
    // Lays ground on everything but the outermost ring of cells, which wipes out the house at
    // columns 61 to 67.
    SetTiles(1, 1, 126, 126, 0);
    UpdateReachability();
    EXPECT_TRUE(GameWorld.HouseCells.empty());
    EXPECT_EQ(RandomHouseCell(), 16383);
    // and with one, always a house cell
    NewWorld();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(CellRef(RandomHouseCell()).Tile, WoodFloor);
}

TEST(CanStepRule, WallsDoorsAndPropsByMode) {
    GameWorld.Width = GameWorld.Height = 128;
    // An interior cell, (20, 20), so every neighbour that the cases touch exists: i - 1, i + 1, i
    // + 127 and i + 128.
    const int i = 20 * 128 + 20;
    struct Case {
        const char* name;
        void (*build)(int i);
        int direction;
        bool walk, doorsBlock, ignoreProps;
    };
    // Walls belong to the left and top edges of a cell, so a step left or up meets the cell's own
    // piece, while a step right or down meets the piece of the cell being entered. The door
    // pointers are mere non-null markers with no Door behind them; CanStep must not follow them.
    const Case cases[] = {
        {"open ground", [](int) {}, StepPrevCol, true, true, true},
        {"own ColWall", [](int i) { CellRef(i).ColWall = 1; }, StepPrevCol, false, false, false},
        {"own ColDoor", [](int i) { CellRef(i).ColDoor = reinterpret_cast<Door*>(1); }, StepPrevCol, true, false, true},
        {"prop to the left", [](int i) { CellRef(i - 1).Occupied = 1; }, StepPrevCol, false, false, true},
        {"door swinging below left", [](int i) { CellRef(i + 127).RowDoor = reinterpret_cast<Door*>(1); }, StepPrevCol,
         false, false, false},
        {"RowDoor below", [](int i) { CellRef(i + 128).RowDoor = reinterpret_cast<Door*>(1); }, StepNextRow, true,
         false, true},
        {"ColDoor right blocks going down unless props are ignored",
         [](int i) { CellRef(i + 1).ColDoor = reinterpret_cast<Door*>(1); }, StepNextRow, false, false, true},
        {"ColWall right", [](int i) { CellRef(i + 1).ColWall = 1; }, StepNextCol, false, false, false},
        {"own RowWall", [](int i) { CellRef(i).RowWall = 1; }, StepPrevRow, false, false, false},
        {"own RowDoor", [](int i) { CellRef(i).RowDoor = reinterpret_cast<Door*>(1); }, StepPrevRow, true, false, true},
    };
    for (const Case& c : cases) {
        GameWorld.Cells.assign(128 * 128, Cell{});
        c.build(i);
        EXPECT_EQ(CanStep(i, c.direction, StepWalk), c.walk) << c.name;
        // Blocking doors can only take steps away, so a step refused to a walker is expected to be
        // refused here too. Ignoring props has its own column because it can allow what walking
        // refuses.
        EXPECT_EQ(CanStep(i, c.direction, StepDoorsBlock), c.doorsBlock && c.walk) << c.name;
        EXPECT_EQ(CanStep(i, c.direction, StepIgnoreProps), c.ignoreProps) << c.name;
    }
    GameWorld.Cells.assign(128 * 128, Cell{});
    // The grid's edges, and nothing outside it.
    EXPECT_FALSE(CanStep(128 * 5, StepPrevCol, StepWalk));
    // Cell 127 ends row 0, and index 128 is column 0 of the next row. Without an edge test the
    // step would wrap round to it.
    EXPECT_FALSE(CanStep(127, StepNextCol, StepWalk));
    EXPECT_FALSE(CanStep(5, StepPrevRow, StepWalk));
    EXPECT_FALSE(CanStep(128 * 127 + 3, StepNextRow, StepWalk));
    // Here and in the next check the target, 0 or 16383, is a valid cell, so it is the starting
    // index that must be rejected.
    EXPECT_FALSE(CanStep(-1, StepNextCol, StepWalk));
    EXPECT_FALSE(CanStep(16384, StepPrevCol, StepWalk));
    EXPECT_TRUE(CanStepBetween(i, i + 1));
    CellRef(i + 128).RowWall = 1;
    EXPECT_FALSE(CanStepBetween(i, i + 128));
    EXPECT_TRUE(CanStepBetween(i, i - 128));
    GameWorld.Cells.clear();
}

TEST_F(WorldTest, StartingHouseDoorsLetWalkersInButNotRooms) {
    // A ColDoor on cell i: walking through works, a room fill stops there.
    EXPECT_TRUE(CanStep(1725, StepPrevCol, StepWalk));
    EXPECT_FALSE(CanStep(1725, StepPrevCol, StepDoorsBlock));
}

TEST_F(WorldTest, ReachableCellsInBoxStayInTheBoxAndBehindWalls) {
    // Radius 2 gives columns 62 to 66 and rows 11 to 15, all of them house floor, hence 5 * 5 = 25
    // cells with the start first.
    std::vector<int> cells = ReachableCellsInBox(CellIndex(64, 13), 2);
    EXPECT_EQ(cells.size(), 25u);
    EXPECT_EQ(cells.front(), CellIndex(64, 13));
    // From a corner of the house only the house side is reachable nearby.
    cells = ReachableCellsInBox(CellIndex(61, 11), 1);
    for (int c : cells) EXPECT_GE(c % 128, 61);
    // The box spans columns 60 to 62 and rows 10 to 12. Column 60 lies behind the west wall, whose
    // door in row 13 is outside the box, which leaves 2 * 3 = 6 cells.
    EXPECT_EQ(cells.size(), 6u);
}

TEST_F(WorldTest, WoodsFillTheMapButLeaveTheHouseAndRoadClear) {
    Catalogue.TreeIndexes = {TreeType};
    ApplyTreeFlags();
    // The catalogue, the flags and the seed must be set before NewWorld, since the world built by
    // the fixture came before them.
    std::srand(3);
    NewWorld();
    int trees = 0;
    for (const auto& [id, s] : AllSprites) {
        ASSERT_TRUE(s->IsTree());
        ++trees;
        for (int cell : s->markedTiles) {
            int col = cell % 128, row = cell / 128;
            // The forbidden area is the house plus one cell on every side, checked for each cell
            // that a tree marks.
            EXPECT_FALSE(col >= 60 && col <= 68 && row >= 9 && row <= 17) << "tree in the house at " << cell;
            EXPECT_FALSE(CellRef(cell).Tile == 1) << "tree on the road at " << cell;
        }
    }
    EXPECT_GT(trees, 100);
    EXPECT_LE(trees, 655);
    EXPECT_TRUE(StaticProps.empty()) << "trees are in no category registry";
    EXPECT_EQ(GameWorld.HouseCells.size(), 49u);
}
