#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "world/Rooms.h"

namespace {

bool RowPiece(int col, int row) {
    if (col < 0 || row < 0 || col > 127 || row > 127) return false;
    const Cell& c = CellRef(CellIndex(col, row));
    return c.RowWall || c.RowDoor;
}
bool ColPiece(int col, int row) {
    if (col < 0 || row < 0 || col > 127 || row > 127) return false;
    const Cell& c = CellRef(CellIndex(col, row));
    return c.ColWall || c.ColDoor;
}

// Every wall piece must meet another piece at both of its ends. A row
// piece of (c, r) runs from corner (c, r) to corner (c + 1, r); a column
// piece from corner (c, r) to (c, r + 1). Corner (c, r) is met by the row
// pieces of (c - 1, r) and (c, r) and the column pieces of (c, r - 1) and
// (c, r).
int PiecesAtCorner(int c, int r) { return RowPiece(c - 1, r) + RowPiece(c, r) + ColPiece(c, r - 1) + ColPiece(c, r); }

std::vector<std::string> DanglingWalls() {
    std::vector<std::string> found;
    for (int r = 1; r < 127; ++r) {
        for (int c = 1; c < 127; ++c) {
            const Cell& cell = CellRef(CellIndex(c, r));
            if (cell.RowWall && (PiecesAtCorner(c, r) < 2 || PiecesAtCorner(c + 1, r) < 2))
                found.push_back("row wall " + std::to_string(c) + "," + std::to_string(r));
            if (cell.ColWall && (PiecesAtCorner(c, r) < 2 || PiecesAtCorner(c, r + 1) < 2))
                found.push_back("col wall " + std::to_string(c) + "," + std::to_string(r));
        }
    }
    return found;
}

}  // namespace

TEST_F(WorldTest, PressHintsAndRefusals) {
    struct Case {
        const char* name;
        int tile, col, row;
        const char* hint;
        bool dragStarts;
        int startCol, startRow;
    };
    const Case cases[] = {
        {"house floor on the road, no house beside", WoodFloor, 64, 6, "Next to a house only", false, 0, 0},
        {"house floor beside the house", WoodFloor, 68, 12, "Build away", true, 68, 12},
        {"ground anywhere", 0, 30, 30, "Grass is free", true, 30, 30},
        {"column 0 moves to column 1", 1, 0, 40, "Grass is free", true, 1, 40},
        {"bottom-right corner moves inward", 1, 127, 127, "Grass is free", true, 126, 126},
    };
    for (const Case& c : cases) {
        ResetTileDrag();
        SelectedTile = c.tile;
        Tiles(TilePress, c.col, c.row);
        EXPECT_EQ(MessageText(), c.hint) << c.name;
        if (c.dragStarts) {
            EXPECT_EQ(DragStart, CellIndex(c.startCol, c.startRow)) << c.name;
        } else {
            EXPECT_EQ(DragStart, -1) << c.name;
        }
    }
    // A border press of a house floor shows the border hint.
    SelectedTile = WoodFloor;
    ResetTileDrag();
    Tiles(TilePress, 0, 40);
    EXPECT_EQ(MessageText(), "Next to a house only");
    WorldPoint p = PointerAt(0, 40);
    EXPECT_EQ(KeepOffBorder(CellIndex(0, 40)).cell, CellIndex(1, 40));
    EXPECT_TRUE(KeepOffBorder(CellIndex(0, 40)).onBorder);
    EXPECT_EQ(MessageText(), "Not here");
    (void)p;
}

TEST_F(WorldTest, AStripOfHouseFloorIsTooSmall) {
    SelectedTile = WoodFloor;
    double energy = Energy;
    Tiles(TilePress, 68, 11);
    Tiles(TileDrag, 72, 11);
    EXPECT_EQ(MessageText(), "Too small");
    EXPECT_TRUE(PreviewInvalid);
    EXPECT_EQ(Tiles(TileRelease, 72, 11), TilesRefused);
    EXPECT_EQ(MessageText(), "Too small");
    EXPECT_EQ(CurrentMessage()->duration, 20.0 + 1.0) << "the refusal adds its weight to the hint's";
    EXPECT_EQ(DragStart, -1);
    EXPECT_EQ(Energy, energy);
    EXPECT_EQ(CellRef(CellIndex(70, 11)).Tile, 0);
}

TEST_F(WorldTest, PriceCountsOnlyCellsThatChange) {
    SelectedTile = WoodFloor;
    // 3 x 4 from (66, 12) to (68, 15): columns 66 and 67 hold wood already,
    // so 4 rows x 1 column change... make exactly 2 same cells instead:
    // (67, 15)-(69, 18) covers (67, 15) and (67, 16) of the house.
    Tiles(TilePress, 67, 15);
    Tiles(TileDrag, 69, 18);
    EXPECT_EQ(RectCost(DragStart, DragEnd), 10 * 10);
    EXPECT_EQ(MessageText(), "A room of 3 by 4 for 100 energy");
    EXPECT_FALSE(PreviewInvalid);
    EXPECT_EQ(Tiles(TileRelease, 69, 18), TilesLaid);
    EXPECT_EQ(Energy, 900);
    EXPECT_EQ(CurrentMessage(), nullptr) << "a laid room clears the messages";
    EXPECT_EQ(GameWorld.HouseCells.size(), 49u + 10u);
    // Too dear: the preview warns and the release refuses with code 1.
    Energy = 50;
    Tiles(TilePress, 68, 10);
    Tiles(TileDrag, 71, 12);
    EXPECT_EQ(MessageText(), "Not enough energy");
    EXPECT_TRUE(PreviewInvalid);
    EXPECT_EQ(Tiles(TileRelease, 71, 12), TilesRefused);
    EXPECT_EQ(Energy, 50);
}

TEST_F(WorldTest, NewRoomIsWalledWhereItsRunEnds) {
    SelectedTile = StoneFloor;
    ASSERT_EQ(Drag(68, 11, 70, 13), TilesLaid);
    // The new room's far walls and the wall it shares with the house.
    for (int r = 11; r <= 13; ++r) {
        EXPECT_TRUE(CellRef(CellIndex(71, r)).ColWall) << r;
        EXPECT_EQ(CellRef(CellIndex(71, r)).ColWallTexture, StoneFloor);
    }
    for (int c = 68; c <= 70; ++c) {
        EXPECT_TRUE(CellRef(CellIndex(c, 11)).RowWall) << c;
        EXPECT_TRUE(CellRef(CellIndex(c, 14)).RowWall) << c;
    }
    EXPECT_TRUE(CellRef(CellIndex(68, 12)).ColWall);
    // The house's east door at (68, 13) stays a door in the shared wall.
    EXPECT_NE(CellRef(CellIndex(68, 13)).ColDoor, nullptr);
    EXPECT_FALSE(CellRef(CellIndex(68, 13)).ColWall);
    EXPECT_TRUE(DanglingWalls().empty());
    // Inner walls of the new room are gone.
    EXPECT_FALSE(CellRef(CellIndex(69, 12)).ColWall);
    EXPECT_FALSE(CellRef(CellIndex(69, 12)).RowWall);
    // The new room is entered through the house's door.
    EXPECT_EQ(CellRef(CellIndex(69, 12)).Reachable, 1);
}

TEST_F(WorldTest, RoomInsideAHouseOfAnotherFloorIsWalledOnlyAroundItself) {
    SelectedTile = StoneFloor;
    ASSERT_EQ(Drag(63, 12, 64, 13), TilesLaid);
    std::vector<int> info = RoomInfo(CellIndex(63, 12));
    EXPECT_EQ(info[0], 4);
    EXPECT_EQ(RoomInfo(CellIndex(61, 16))[0], 45);
    EXPECT_TRUE(CellRef(CellIndex(63, 12)).ColWall);
    EXPECT_TRUE(CellRef(CellIndex(65, 12)).ColWall);
    EXPECT_TRUE(CellRef(CellIndex(63, 12)).RowWall);
    EXPECT_TRUE(CellRef(CellIndex(63, 14)).RowWall);
    EXPECT_FALSE(CellRef(CellIndex(62, 12)).ColWall);
    EXPECT_TRUE(DanglingWalls().empty());
}

TEST_F(WorldTest, GroundOverHalfAHouseLeavesNoDanglingWall) {
    SelectedTile = 0;
    ASSERT_EQ(Drag(64, 8, 69, 18), TilesLaid);
    EXPECT_TRUE(DanglingWalls().empty()) << DanglingWalls().front();
    // The remaining half is closed again along the cut.
    for (int r = 10; r <= 16; ++r) EXPECT_TRUE(CellRef(CellIndex(64, r)).ColWall) << r;
    EXPECT_EQ(CellRef(CellIndex(64, 12)).ColWallTexture, WoodFloor);
    EXPECT_EQ(GameWorld.HouseCells.size(), 3u * 7u) << "the west door still opens the remaining half";
}

TEST_F(WorldTest, GroundOverFurnitureRefundsHalfItsCost) {
    // Furniture cut by the rectangle goes for half its Cost; furniture the
    // free floor covers whole is sold afterwards for half in whole units.
    struct Case {
        const char* name;
        int c0, r0, c1, r1;
        double refund;
    };
    const Case cases[] = {
        {"single road cell on the bed", 63, 12, 63, 12, 20.5},
        {"ground over the whole bed", 62, 11, 65, 14, 20.0},
    };
    for (const Case& c : cases) {
        SetUp();
        Sprite* bed = PlaceProp(CellIndex(63, 12), FindSpriteType(103));
        ASSERT_NE(bed, nullptr);
        double energy = Energy;
        SelectedTile = 1;
        ASSERT_EQ(Drag(c.c0, c.r0, c.c1, c.r1), TilesLaid) << c.name;
        EXPECT_EQ(Energy, energy + c.refund) << c.name;
        EXPECT_TRUE(StaticProps.empty()) << c.name;
        for (int cell : {CellIndex(63, 12), CellIndex(64, 13)}) {
            EXPECT_EQ(CellRef(cell).Occupied, 0) << c.name;
            EXPECT_EQ(CellRef(cell).PropSprite, nullptr) << c.name;
        }
    }
}

TEST_F(WorldTest, FurnitureInsideANewFloorStays) {
    SpriteType* bed = FindSpriteType(103);
    Sprite* prop = PlaceProp(CellIndex(65, 14), bed);
    ASSERT_NE(prop, nullptr);
    SelectedTile = StoneFloor;
    // The bed fills the rectangle's bottom-right corner exactly.
    ASSERT_EQ(Drag(64, 13, 66, 15), TilesLaid);
    ASSERT_EQ(StaticProps.size(), 1u);
    EXPECT_EQ(CellRef(CellIndex(66, 15)).PropSprite, prop);
    EXPECT_EQ(CellRef(CellIndex(66, 15)).Occupied, 1) << "a prop that stays keeps its cells";
}

// CTest runs every test in a process of its own, so this reads the choice
// the game starts with: the first drag in Tile mode lays free path, never
// grass over the player's lawn.
TEST(TileChoiceAtStart, PathIsChosenBeforeAnyPick) { EXPECT_EQ(SelectedTile, 1); }
