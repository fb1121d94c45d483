#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "app/LoopState.h"
#include "world/DevOffsets.h"
#include "world/Rooms.h"
#include "world/RowEdge.h"

TEST_F(WorldTest, SecondDoorInAWallIsRefusedWithTheRightHint) {
    struct Case {
        int col, row;
        int result;
        const char* hint;
    };
    // The north wall (row 10) already has its door at column 64.
    const Case cases[] = {
        {62, 10, DoorWallHasDoor, "One door a wall"},
        {63, 10, DoorTooClose, "Doors too close"},
        {65, 10, DoorTooClose, "Doors too close"},
        {61, 15, DoorWallHasDoor, "One door a wall"},  // the west wall, door at row 13
    };
    for (const Case& c : cases) {
        // Old messages are dropped first, so that a hint left by the previous case cannot satisfy
        // this one.
        ClearMessages();
        int cell = CellIndex(c.col, c.row);
        EXPECT_EQ(PlaceDoor(cell, true), c.result) << c.col << "," << c.row;
        // The direct call above yields the result code; the click repeats the attempt through the
        // tool to get the hint.
        ClickDoor(c.col, c.row);
        EXPECT_EQ(MessageText(), c.hint) << c.col << "," << c.row;
        EXPECT_TRUE(CellRef(cell).RowWall || CellRef(cell).ColWall) << "the wall stays";
    }
    EXPECT_EQ(AllDoors.size(), 4u);
}

TEST_F(WorldTest, DoorInAnEmptyWallRunIsPlaced) {
    // A room east of the house has a wall of its own to the south.
    SelectedTile = StoneFloor;
    // The room covers rows 10 to 13. Its south wall is stored as the RowWall of row 14, because a
    // row piece lies on the upper edge of its cell.
    ASSERT_EQ(Drag(68, 10, 71, 13), TilesLaid);
    int cell = CellIndex(70, 14);
    ASSERT_TRUE(CellRef(cell).RowWall);
    // The spot must be checked before the click, which turns this wall into a door.
    EXPECT_EQ(CheckDoorSpot(cell, 0), 1);
    ClickDoor(70, 14);
    ASSERT_NE(CellRef(cell).RowDoor, nullptr);
    EXPECT_FALSE(CellRef(cell).RowWall);
    EXPECT_EQ(CellRef(cell).RowDoor->Frame, 12) << "a new door starts closed";
    EXPECT_EQ(AllDoors.size(), 5u);
}

// Walking a wall back (up a column edge, left along a row edge), the run
// ends where the next cell or its neighbour across carries a crossing wall,
// as it does walking forward; the corner just left behind does not end it.
TEST_F(WorldTest, AWallRunWalkedBackStopsAtTheNextCellsCrossing) {
    struct Case {
        const char* what;
        bool colEdge;
        int crossingStep;  // cells back from the clicked one whose crossing wall is set
        int doorStep;      // cells back from the clicked one holding the door
        int result;        // 0: the run holds a door already, 1: free
    };
    const Case cases[] = {
        {"column edge, crossing at the clicked cell", true, 0, 2, 0},
        {"column edge, crossing on the door's cell", true, 1, 1, 1},
        // along a row the door keeps two cells away: a neighbour is too close
        {"row edge, crossing at the clicked cell", false, 0, 3, 0},
        {"row edge, crossing on the door's cell", false, 2, 2, 1},
    };
    Door door{};
    for (const Case& c : cases) {
        NewWorld();
        SetTiles(20, 20, 50, 50, 0);
        // back(k): k cells back along the wall from the clicked cell (40, 40)
        auto back = [&](int k) { return c.colEdge ? CellIndex(40, 40 - k) : CellIndex(40 - k, 40); };
        for (int k = -1; k <= 3; ++k) {
            Cell& cell = CellRef(back(k));
            if (c.colEdge)
                cell.ColWall = k != c.doorStep;
            else
                cell.RowWall = k != c.doorStep;
        }
        Cell& doorCell = CellRef(back(c.doorStep));
        (c.colEdge ? doorCell.ColDoor : doorCell.RowDoor) = &door;
        Cell& crossing = CellRef(back(c.crossingStep));
        (c.colEdge ? crossing.RowWall : crossing.ColWall) = 1;
        EXPECT_EQ(CheckDoorSpot(back(0), c.colEdge ? 1 : 0), c.result) << c.what;
        doorCell.ColDoor = doorCell.RowDoor = nullptr;
    }
}

TEST_F(WorldTest, ClickingDoorsRestoresTheirWallsUntilTheHouseIsClosed) {
    // Order matters here: the entry at index 3 removes the last way in, and only then may
    // HouseCells drop from 49 to 0.
    const int doors[4][2] = {{64, 10}, {61, 13}, {68, 13}, {64, 17}};
    for (int i = 0; i < 4; ++i) {
        int cell = CellIndex(doors[i][0], doors[i][1]);
        // The stamp is copied before the click because CellRef gives access to the live cell,
        // which the click changes.
        int stamp = CellRef(cell).Stamp;
        ClickDoor(doors[i][0], doors[i][1]);
        const Cell& c = CellRef(cell);
        EXPECT_EQ(c.RowDoor, nullptr);
        EXPECT_EQ(c.ColDoor, nullptr);
        EXPECT_TRUE(c.RowWall || c.ColWall);
        EXPECT_NE(c.Stamp, stamp);
        // Outside is ground: the wall shows the outer wall picture, or the
        // wood wall when the far side is the house itself.
        int16_t picture = c.RowWall ? c.RowWallTexture : c.ColWallTexture;
        // Entries 2 and 3 belong to cells just outside the house, (68,13) and (64,17). Their edge
        // faces column 67 or row 16, which is wood. The first two cells are inside and face
        // ground, so picture 1 is expected.
        bool farIsHouse = (i == 2) || (i == 3);
        EXPECT_EQ(picture, farIsHouse ? WoodFloor : 1) << i;
        EXPECT_EQ(GameWorld.HouseCells.size(), i < 3 ? 49u : 0u) << i;
    }
    EXPECT_TRUE(AllDoors.empty());
}

TEST_F(WorldTest, HoverTellsWallsFromDoors) {
    struct Case {
        int col, row, kind;
    };
    const Case cases[] = {{61, 12, HoverColWall},
                          {61, 13, HoverColDoor},
                          {62, 10, HoverRowWall},
                          {64, 10, HoverRowDoor},
                          {30, 30, HoverNothing}};
    for (const Case& c : cases) {
        WorldPoint p = PointerAt(c.col, c.row);
        DoorTool(TileDrag, p.x, p.y);
        EXPECT_EQ(DoorHoverKind, c.kind) << c.col << "," << c.row;
        // HoverCell follows the pointer even when no edge is hit, as the (30,30) case shows.
        EXPECT_EQ(HoverCell, CellIndex(c.col, c.row));
    }
    WorldPoint p = PointerAt(62, 10);
    DoorTool(TileDrag, p.x, p.y);
    // The preview is built from the hover state that DoorTool has just stored, so the two calls
    // must stay in this order.
    UpdateDoorPreview();
    ASSERT_NE(PreviewDoor, nullptr);
    EXPECT_EQ(PreviewDoor->Edge, DoorOnRowEdge);
    EXPECT_EQ(PreviewDoor->Frame, 12);
    p = PointerAt(61, 13);
    DoorTool(TileDrag, p.x, p.y);
    UpdateDoorPreview();
    EXPECT_EQ(PreviewDoor, nullptr) << "no preview over a door";
}

// The north door of the starting house, (64, 10), spans the RowWall edges
// below rows 9 and 10. Hovered, its halves change rows and nothing else of
// those edges is drawn; the preview on a RowWall needs no Door mode.
TEST_F(WorldTest, RowEdgesSwapAHoveredDoorsHalvesAndShowThePreviewInAnyMode) {
    const Door* north = CellRef(CellIndex(64, 10)).RowDoor;
    ASSERT_NE(north, nullptr);
    struct Case {
        const char* what;
        int hoverCell, hoverKind;
        int col, row;
        bool preview;
        const Door* secondHalf;
        const Door* firstHalf;
        bool lit;
        int wallCell;
    };
    const int none = -1;
    const Case cases[] = {
        {"door's near half, row above", none, HoverNothing, 64, 9, false, nullptr, north, false, -1},
        {"door's far half, its own row", none, HoverNothing, 64, 10, false, north, nullptr, false, -1},
        {"a plain wall", none, HoverNothing, 63, 9, false, nullptr, nullptr, false, CellIndex(63, 10)},
        {"hovered: far half in the row above", CellIndex(64, 10), HoverRowDoor, 64, 9, false, north, nullptr, true, -1},
        {"hovered: near half in its own row", CellIndex(64, 10), HoverRowDoor, 64, 10, false, nullptr, north, true, -1},
        {"preview over a wall", CellIndex(62, 10), HoverRowWall, 62, 9, true, nullptr, nullptr, false, -1},
    };
    for (const Case& c : cases) {
        HoverCell = c.hoverCell;
        DoorHoverKind = c.hoverKind;
        UpdateDoorPreview();
        ScreenMode = ModeGhost;  // the preview is not tied to Door mode
        const RowEdgePieces p = RowEdgeAt(c.col, c.row);
        EXPECT_EQ(p.preview, c.preview) << c.what;
        EXPECT_EQ(p.secondHalf, c.secondHalf) << c.what;
        EXPECT_EQ(p.firstHalf, c.firstHalf) << c.what;
        EXPECT_EQ(p.secondLit || p.firstLit, c.lit) << c.what;
        EXPECT_EQ(p.wallCell, c.wallCell) << c.what;
    }
    HoverCell = -1;
    DoorHoverKind = HoverNothing;
    UpdateDoorPreview();
}

// Whether an edge has anything on it, asked of every edge in view every
// frame, answers as laying the edge out would: on the whole grid (its
// first row and last row too), with nothing hovered, a hovered door, the
// preview over a wall and the preview left on open ground (the wall
// under the pointer bulldozed).
TEST_F(WorldTest, AnEdgeHasSomethingExactlyWhenItsLayoutShowsSomething) {
    ASSERT_NE(SelectedDoorType, nullptr);
    ASSERT_FALSE(CellRef(CellIndex(40, 40)).RowWall);
    const struct {
        int hoverCell, hoverKind;
    } hovers[] = {{-1, HoverNothing},
                  {CellIndex(64, 10), HoverRowDoor},
                  {CellIndex(62, 10), HoverRowWall},
                  {CellIndex(61, 13), HoverColDoor},
                  {CellIndex(40, 40), HoverRowWall}};
    for (const auto& h : hovers) {
        HoverCell = h.hoverCell;
        DoorHoverKind = h.hoverKind;
        UpdateDoorPreview();
        int withSomething = 0;
        for (int row = -1; row <= GameWorld.Height; ++row)
            for (int col = -1; col <= GameWorld.Width; ++col) {
                const RowEdgePieces p = RowEdgeAt(col, row);
                const bool laidOut = p.preview || p.secondHalf != nullptr || p.firstHalf != nullptr || p.wallCell >= 0;
                ASSERT_EQ(RowEdgeHasAnything(col, row), laidOut) << col << "," << row << " hover " << h.hoverCell;
                withSomething += laidOut;
            }
        EXPECT_GT(withSomething, 10) << "the starting house has walls and doors";
    }
    EXPECT_TRUE(RowEdgeHasAnything(40, 39)) << "the preview on open ground";
    HoverCell = -1;
    DoorHoverKind = HoverNothing;
    UpdateDoorPreview();
}

TEST_F(WorldTest, DoorsSwingOneFramePerSubStepWhileSomeoneIsNear) {
    Door* west = CellRef(CellIndex(61, 13)).ColDoor;   // frames 4 closed, 7 open
    Door* north = CellRef(CellIndex(64, 10)).RowDoor;  // frames 12 closed, 15 open
    ASSERT_NE(west, nullptr);
    ASSERT_NE(north, nullptr);
    // Cell (59,14) is two columns and one row from the west door, but five columns and four rows
    // from the north door.
    WorldPoint at = CellCentre(59, 14);
    Sprite* visitor = EnterSprite(CreateSprite(170, at.x, at.y, true));
    ASSERT_NE(visitor, nullptr);
    Cell& stand = CellRef(CellIndex(59, 14));
    // The visitor is entered in the cell's list by hand. This list is what the swing depends on:
    // clearing it below is enough to close the door again.
    stand.Sprites.push_back(visitor);

    std::vector<int> westFrames;
    for (int i = 0; i < 5; ++i) {
        UpdateDoorSwings();
        westFrames.push_back(west->Frame);
        EXPECT_EQ(north->Frame, 12) << "the north door is out of reach";
    }
    // Starting from 4, three calls reach the open frame 7, and the two extra calls show that it
    // holds there.
    EXPECT_EQ(westFrames, (std::vector<int>{5, 6, 7, 7, 7}));
    EXPECT_TRUE(west->Open);
    stand.Sprites.clear();
    westFrames.clear();
    for (int i = 0; i < 4; ++i) {
        UpdateDoorSwings();
        westFrames.push_back(west->Frame);
    }
    EXPECT_EQ(westFrames, (std::vector<int>{6, 5, 4, 4}));
    // A prop in the box opens nothing.
    Sprite* chair = PlaceProp(CellIndex(59, 14), FindSpriteType(101));
    ASSERT_NE(chair, nullptr);
    stand.Sprites.push_back(chair);
    UpdateDoorSwings();
    EXPECT_EQ(west->Frame, 4);
    stand.Sprites.clear();
}

TEST_F(WorldTest, CreatingADoorTwiceReplacesTheFirst) {
    int cell = CellIndex(61, 13);
    Door* first = CellRef(cell).ColDoor;
    // CreateDoor is called on an edge that already has a door. Afterwards the first pointer is
    // only compared and not followed, since the registry holds the replacement under the same key.
    Door* second = CreateDoor(cell, 6, DoorOnColEdge);
    EXPECT_NE(first, second);
    EXPECT_EQ(CellRef(cell).ColDoor, second) << "the cell follows the replacement";
    EXPECT_EQ(AllDoors.size(), 4u);
    EXPECT_EQ(second->Frame, 0);
    EXPECT_EQ(DoorRegistry.at(DoorKey(cell, DoorOnColEdge)).get(), second);
    RemoveDoor(cell, DoorOnColEdge);
    EXPECT_EQ(CellRef(cell).ColDoor, nullptr);
    EXPECT_EQ(AllDoors.size(), 3u);
}

TEST_F(WorldTest, DeveloperArrowsNudgeDoorAndPropPictures) {
    ASSERT_NE(SelectedDoorType, nullptr);
    testing::internal::CaptureStdout();
    // The flag picks the side: true changes the L offsets and false the R offsets. One press moves
    // by 0.125, which a float holds exactly, so plain equality works below.
    AdjustDoorOffsets(ArrowLeft, true);
    AdjustDoorOffsets(ArrowUp, false);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(SelectedDoorType->SludgeX_L, -0.125f);
    EXPECT_EQ(SelectedDoorType->SludgeY_R, 0.125f);
    EXPECT_NE(printed.find("Name - Oak, X = 0.000000, Y = 0.125000"), std::string::npos) << printed;
    ASSERT_NE(CurrentMessage(), nullptr);
    EXPECT_EQ(MessageText(),
              "Name - Oak, XL = -0.125000, YL = 0.000000, XR = 0.000000, YR = 0.125000, W = "
              "0.000000, H =0.000000");
    // This is the largest signed 32-bit integer, so the readout has practically no end of its own.
    EXPECT_EQ(CurrentMessage()->duration, 2147483647.0);

    SpriteType* chair = FindSpriteType(101);
    AdjustPropOffsets(ArrowDown, chair);
    EXPECT_EQ(chair->SludgeY, -0.125f);
    ASSERT_NE(CurrentMessage()->picture, nullptr);
    EXPECT_EQ(CurrentMessage()->picture->spriteType, chair);
    EXPECT_EQ(MessageText(), "Name - Chair, X = 0.000000, Y = -0.125000, W = 0.000000, H =0.000000");
}
