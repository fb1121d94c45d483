/*
 * These tests check where props fit, which cells they claim, what they add to the house, and how
 * they are moved and sold. A placed prop records its cells in markedTiles, and each of those cells
 * points back to it through Occupied and PropSprite; removal has to undo both sides. The anchor is
 * the upper left cell, and the footprint grows right and down from it. Selection and carrying are
 * global state that right clicks read and change.
 */
#include <gtest/gtest.h>

#include <set>

#include "WorldFixture.h"

TEST_F(WorldTest, FootprintsCoverTheirColumnsAndRows) {
    struct Case {
        int type;
        int columns, rows;
    };
    const Case cases[] = {{101, 1, 1}, {103, 2, 2}, {104, 3, 3}, {105, 2, 3}, {106, 2, 1},
                          {107, 1, 2}, {109, 1, 3}, {111, 3, 2}, {112, 3, 6}, {113, 2, 8}};
    for (const Case& c : cases) {
        int anchor = CellIndex(20, 40);
        Sprite* prop = PlaceProp(anchor, FindSpriteType(c.type));
        ASSERT_NE(prop, nullptr) << c.type;
        std::set<int> expected;
        // One row down adds 128. Type 105, 2 columns by 3 rows at anchor 5140, claims 5140, 5141,
        // 5268, 5269, 5396 and 5397.
        for (int r = 0; r < c.rows; ++r)
            for (int col = 0; col < c.columns; ++col) expected.insert(anchor + col + r * 128);
        // Sets are compared because only the first entry's position is fixed: it has to be the
        // anchor.
        EXPECT_EQ(std::set<int>(prop->markedTiles.begin(), prop->markedTiles.end()), expected) << c.type;
        EXPECT_EQ(prop->markedTiles.front(), anchor);
        for (int cell : expected) {
            EXPECT_EQ(CellRef(cell).Occupied, 1);
            EXPECT_EQ(CellRef(cell).PropSprite, prop);
        }
        EXPECT_EQ(PlaceProp(anchor, FindSpriteType(101)), nullptr) << "occupied";
        // The next case uses the same anchor, so the cells have to be freed here or its placement
        // would fail.
        RemoveSprite(prop);
        for (int cell : expected) EXPECT_EQ(CellRef(cell).Occupied, 0);
    }
}

TEST_F(WorldTest, WallPiecesNeedTheirWall) {
    SpriteType* clock = FindSpriteType(102);     // 1X1LW
    SpriteType* shelf = FindSpriteType(108);     // 2X1UW
    SpriteType* bookcase = FindSpriteType(110);  // 3X1LWallR
    EXPECT_FALSE(PropFits(CellIndex(62, 15), clock)) << "no wall below";
    // Row 16 is the last floor row, and the south wall is stored on row 17. The door in that wall
    // is at column 64, clear of the shelf's columns 62 and 63.
    EXPECT_TRUE(PropFits(CellIndex(62, 16), clock)) << "the house's south wall";
    EXPECT_TRUE(PropFits(CellIndex(62, 16), shelf));
    EXPECT_FALSE(PropFits(CellIndex(62, 15), shelf));
    // The bookcase takes rows 14 to 16 of column 60 and needs wall along its whole right side.
    // Anchored at row 11 it would reach row 13, where the door is.
    EXPECT_TRUE(PropFits(CellIndex(60, 14), bookcase)) << "outside, against the west wall";
    EXPECT_FALSE(PropFits(CellIndex(60, 11), bookcase)) << "its third cell faces the west door";
    EXPECT_FALSE(PropFits(CellIndex(59, 14), bookcase));
}

TEST_F(WorldTest, FootprintsRefuseWallsInsideAndDoorsOnTheirFarEdges) {
    SpriteType* bed = FindSpriteType(103);
    SpriteType* chair = FindSpriteType(101);
    EXPECT_FALSE(PropFits(CellIndex(60, 12), bed)) << "the west wall runs through it";
    EXPECT_FALSE(PropFits(CellIndex(64, 9), chair)) << "the north door opens below it";
    EXPECT_FALSE(PropFits(CellIndex(60, 13), chair)) << "the west door opens beside it";
    EXPECT_FALSE(PropFits(CellIndex(126, 50), chair)) << "too near the edge";
    EXPECT_FALSE(PropFits(-1, chair));
    // The type is changed on a copy, so the shared catalogue entry for the chair stays as it was.
    SpriteType odd = *chair;
    odd.PlacementType = 14;
    EXPECT_FALSE(PropFits(CellIndex(30, 30), &odd));
    // The same bed fits wholly inside the house, which shows that the wall caused the first
    // refusal.
    EXPECT_TRUE(PropFits(CellIndex(62, 11), bed));
}

TEST_F(WorldTest, FurnitureInTheHouseAddsToPropValue) {
    EXPECT_EQ(GameWorld.PropValue, 100.0);
    PlaceProp(CellIndex(62, 12), FindSpriteType(101));  // 20 x 0.5
    PlaceProp(CellIndex(64, 12), FindSpriteType(103));  // 41 x 0.5, counted once
    PlaceProp(CellIndex(30, 30), FindSpriteType(101));  // outside: nothing
    PlaceProp(CellIndex(65, 15), FindSpriteType(160));  // a trap: nothing
    // PropValue is recomputed here. The bed covers four cells but adds its 20.5 once, and with the
    // chair's 10 the total is 130.5.
    UpdateReachability();
    EXPECT_DOUBLE_EQ(GameWorld.PropValue, 100.0 + 10.0 + 20.5);
}

TEST_F(WorldTest, CarriedPropMovesFreeOfChargeAndStaysSelected) {
    Sprite* chair = PlaceProp(CellIndex(62, 12), FindSpriteType(101));
    Sprite* bed = PlaceProp(CellIndex(65, 14), FindSpriteType(103));
    ASSERT_TRUE(chair && bed);
    auto rightClick = [&](int col, int row) {
        WorldPoint p = PointerAt(col, row);
        SelectOrMoveProp(2, p.x, p.y);
    };
    rightClick(62, 12);
    EXPECT_EQ(SelectedProp, chair);
    // The id is copied now because the move replaces the sprite with a new one, after which the
    // old pointer must not be followed.
    const int chairId = chair->id;
    EXPECT_FALSE(CarryingProp);
    CarryingProp = true;  // the move button
    double energy = Energy;
    rightClick(63, 14);
    ASSERT_NE(SelectedProp, nullptr);
    EXPECT_NE(SelectedProp->id, chairId);
    EXPECT_EQ(AllSprites.count(chairId), 0u);
    EXPECT_TRUE(CarryingProp);
    EXPECT_EQ(SelectedProp->typeIndex, 101);
    EXPECT_EQ(SelectedProp->markedTiles, std::vector<int32_t>{CellIndex(63, 14)});
    EXPECT_EQ(CellRef(CellIndex(62, 12)).Occupied, 0);
    EXPECT_EQ(Energy, energy);
    // The count is still two, the moved chair and the bed, so the move left no duplicate behind.
    EXPECT_EQ(StaticProps.size(), 2u);
    // Onto the bed it does not fit: the click selects the bed and the
    // carrying ends.
    rightClick(66, 15);
    // (66,15) is the last cell of the bed anchored at (65,14), so a click on any covered cell
    // finds the prop, not just one on its anchor.
    EXPECT_EQ(SelectedProp, bed);
    EXPECT_FALSE(CarryingProp);
    EXPECT_EQ(CellRef(CellIndex(63, 14)).PropSprite->typeIndex, 101);
    // A tree is never selected, nor is empty ground.
    Sprite* tree = PlaceProp(CellIndex(30, 30), FindSpriteType(TreeType));
    ASSERT_NE(tree, nullptr);
    // The type is flagged after the tree was placed, and the flag still has to protect the
    // standing tree from selection.
    Catalogue.TreeIndexes = {TreeType};
    ApplyTreeFlags();
    rightClick(30, 30);
    rightClick(40, 40);
    EXPECT_EQ(SelectedProp, bed);
}

TEST_F(WorldTest, RemovalCommandSellsFurnitureButNeverTrees) {
    Catalogue.TreeIndexes = {TreeType};
    ApplyTreeFlags();
    Sprite* bed = PlaceProp(CellIndex(62, 12), FindSpriteType(103));
    PlaceProp(CellIndex(30, 30), FindSpriteType(TreeType));
    SelectedProp = bed;
    double energy = Energy;
    WorldPoint p = CellCentre(63, 13);  // the bed's last cell
    EXPECT_TRUE(RemovePropCommand(p.x, p.y));
    // The sale pays half the bed's cost of 41.
    EXPECT_EQ(Energy, energy + 20.5);
    EXPECT_EQ(SelectedProp, nullptr) << "removing any sprite drops the selection";
    EXPECT_EQ(CellRef(CellIndex(62, 12)).Occupied, 0);
    p = CellCentre(30, 30);
    EXPECT_FALSE(RemovePropCommand(p.x, p.y));
    // The bed is gone and the refused tree is the one sprite left.
    EXPECT_EQ(AllSprites.size(), 1u);
    // One column and one row back is tried as well.
    PlaceProp(CellIndex(40, 40), FindSpriteType(101));
    p = CellCentre(41, 41);
    // The chair covers only (40,40), so this click misses it by one cell both ways and still
    // removes it.
    EXPECT_TRUE(RemovePropCommand(p.x, p.y));
}
