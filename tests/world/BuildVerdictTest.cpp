// The reasons the building rules give, in the player's words: the same
// functions decide the click and the cue under the pointer, so these are
// the texts the player reads before and after a click.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "haunting/Traps.h"
#include "ui/ItemTooltips.h"
#include "ui/Phrases.h"
#include "world/BuildCues.h"
#include "world/Rooms.h"

namespace {

// Puts short texts of its own in the catalogue, so the tests can compare whole sentences, numbers
// included, without depending on the game's wording.
class BuildVerdicts : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Runs after the base SetUp so that these texts win. Only the listed keys are replaced;
        // other phrases the tests expect, such as "One door a wall", are not set here.
        for (const auto& [key, text] : std::map<std::string, std::string>{
                 {"PROP_NEEDS_WALL_BEHIND", "Back to a wall"},
                 {"PROP_NEEDS_WALL_RIGHT", "Wall on the right"},
                 {"PROP_WALL_IN_THE_WAY", "Wall in the way"},
                 {"PROP_OFF_THE_GRID", "Off the map"},
                 {"SPACE_OCCUPIED", "Taken"},
                 {"TRAP_ROOM_TOO_SMALL", "This room is %d by %d: traps need 7 by 7 or 49 cells"},
                 {"TRAP_ROOM_TOO_NARROW", "This room is %d by %d: too narrow"},
                 {"DOOR_FITS_HERE", "Door here"},
                 {"DOOR_CLICK_TO_REMOVE", "Take it out"},
                 {"DOOR_PICK_A_TYPE", "Pick a door"},
                 {"FLOOR_SELLS_PROPS", "sells %d for %d"},
                 {"FLOOR_SELLS_TRAPS", "sells %d traps"},
                 {"FLOOR_REMOVES_DOORS", "takes out %d doors"},
                 {"TOOLTIP_PRICE", "%d energy"},
                 {"TOOLTIP_PER_TILE", "%d a tile"},
                 {"TOOLTIP_FREE", "Free"},
                 {"TOOLTIP_LEVEL", "level %d"},
                 {"TOOLTIP_FLOOR_WALLS", "raises walls"},
                 {"TOOLTIP_FLOOR_OPEN", "no walls"},
                 {"TOOLTIP_PROP_VALUE", "soaks %d"},
                 {"TOOLTIP_TRAP_SCARES", "scares %s most"},
                 {"TOOLTIP_TRAP_SCARES_ALL", "scares all"},
             })
            Catalogue.TranslationMatrix[key] = text;
    }
};

// PropFitRefusal gives the reason and PropFits a plain yes or no. Both are asked about the same
// spot, so a rule changed in one but not in the other fails here.
TEST_F(BuildVerdicts, APropSaysWhyItDoesNotFitAndPropFitsAgrees) {
    SpriteType* chair = FindSpriteType(101);
    SpriteType* clock = FindSpriteType(102);     // its back to a RowWall
    SpriteType* bookcase = FindSpriteType(110);  // ColWalls on its right
    // Occupies the spot for the "chair on a chair" case; the other cases stay clear of it.
    PlaceProp(CellIndex(30, 40), chair);
    struct Case {
        const char* what;
        int anchor;
        SpriteType* type;
        int verdict;
        const char* text;
    };
    // The south wall is stored as the RowWall of row 17, the row outside the house. A clock on row
    // 16 therefore has that wall at its back, while on row 13 it stands in the middle of the room.
    const Case cases[] = {
        {"a clock on open floor", CellIndex(62, 13), clock, PropNeedsWallBehind, "Back to a wall"},
        {"a clock against the south wall", CellIndex(62, 16), clock, PropFitsHere, ""},
        {"a bookcase in the open", CellIndex(40, 40), bookcase, PropNeedsWallRight, "Wall on the right"},
        {"a chair on a chair", CellIndex(30, 40), chair, PropSpotTaken, "Taken"},
        {"a chair across the house wall", CellIndex(61, 10), chair, PropWallInTheWay, "Wall in the way"},
        {"a chair at the map's edge", CellIndex(127, 40), chair, PropOffTheGrid, "Off the map"},
    };
    for (const Case& c : cases) {
        const int verdict = PropFitRefusal(c.anchor, c.type);
        EXPECT_EQ(verdict, c.verdict) << c.what;
        EXPECT_EQ(PropFits(c.anchor, c.type), verdict == PropFitsHere) << c.what;
        // A prop that fits has no phrase to look up, so its text is taken as empty.
        EXPECT_EQ(verdict == PropFitsHere ? std::string() : LookupPhrase(PropFitPhraseKey(verdict)), c.text) << c.what;
    }
}

// A room passes with 7 by 7, or with 49 cells if it is not too narrow. 6 by 8 has only 48 cells
// and fails; 5 by 10 has 50 and passes; 4 by 20 has 80 but is refused for its width.
TEST_F(BuildVerdicts, TheTrapRoomRuleNamesTheRoomsSize) {
    struct Case {
        int columns, rows;
        std::string text;
    };
    const Case cases[] = {
        {6, 8, "This room is 6 by 8: traps need 7 by 7 or 49 cells"},
        {7, 7, ""},
        {4, 20, "This room is 4 by 20: too narrow"},
        {5, 10, ""},
    };
    for (const Case& c : cases) {
        RemoveAllSprites();
        NewWorld();
        // Both corners belong to the room, hence the - 1: six columns run from 20 to 25. The cell
        // (21, 21) asked about below lies inside even the narrowest case.
        PlaceRoom(20, 20, 20 + c.columns - 1, 20 + c.rows - 1, WoodFloor);
        const std::vector<int> room = RoomInfo(CellIndex(21, 21));
        EXPECT_EQ(TrapRoomProblemText(room), c.text) << c.columns << "x" << c.rows;
        EXPECT_EQ(TrapRoomProblemOf(room) == TrapRoomFine, c.text.empty());
    }
}

// Follows one edge through its verdicts: no door type chosen, free, then holding a door. The edge
// beside it is checked last.
TEST_F(BuildVerdicts, ADoorEdgeGetsTheDoorRulesVerdict) {
    // The starting house: a door in the middle of its south wall already.
    const int south = CellIndex(62, 17);
    // The existing door is at column 64, two cells away, so the refusal is for a second door in
    // the wall and not for closeness.
    ASSERT_TRUE(CellRef(south).RowWall);
    SelectDoorType(3);
    const DoorSpotVerdict oneAWall = DoorSpotVerdictAt(south, DoorOnRowEdge);
    EXPECT_FALSE(oneAWall.fits);
    EXPECT_EQ(oneAWall.text, "One door a wall");
    // A fresh room's wall takes one; next to it, the neighbour is too close.
    PlaceRoom(70, 12, 74, 16, WoodFloor);
    const int fresh = CellIndex(72, 17);
    // -1 clears the choice. The edge itself is free, so the missing door type is the only thing
    // left to refuse.
    SelectDoorType(-1);
    EXPECT_EQ(DoorSpotVerdictAt(fresh, DoorOnRowEdge).text, "Pick a door");
    EXPECT_FALSE(DoorSpotVerdictAt(fresh, DoorOnRowEdge).fits);
    SelectDoorType(3);
    EXPECT_TRUE(DoorSpotVerdictAt(fresh, DoorOnRowEdge).fits);
    EXPECT_EQ(DoorSpotVerdictAt(fresh, DoorOnRowEdge).text, "Door here");
    // An assertion, because the verdicts below depend on this door being there: its own edge now
    // offers removal, and the next one is too close.
    ASSERT_EQ(PlaceDoorOnEdge(fresh, DoorOnRowEdge, true), DoorPlaced);
    EXPECT_EQ(DoorSpotVerdictAt(fresh, DoorOnRowEdge).text, "Take it out");
    EXPECT_EQ(DoorSpotVerdictAt(CellIndex(73, 17), DoorOnRowEdge).text, "Doors too close");
    EXPECT_EQ(PlaceDoorOnEdge(CellIndex(73, 17), DoorOnRowEdge, true), DoorTooClose) << "and the click agrees";
}

TEST_F(BuildVerdicts, TheWallFaceUnderThePointerPicksItsEdge) {
    // High on the face of the south wall's RowWall at (62, 17), and on the
    // face of the east wall's ColWall at (68, 12): the cells under those
    // points lie behind the walls.
    struct Case {
        int col, row, edge;
        double dx, dy;
    };
    // Offsets from the cell's centre: dx moves to the side where that wall's face is drawn, and dy
    // goes half a CellStepY to the edge and then 14 back up the face.
    const Case cases[] = {{62, 17, DoorOnRowEdge, 5.0, -CellStepY / 2.0 + 14.0},
                          {68, 12, DoorOnColEdge, -5.0, -CellStepY / 2.0 + 14.0}};
    for (const Case& c : cases) {
        const int cell = CellIndex(c.col, c.row);
        ASSERT_TRUE(c.edge == DoorOnRowEdge ? CellRef(cell).RowWall : CellRef(cell).ColWall);
        const WorldPoint foot = CellCentre(c.col, c.row);
        WallFace face;
        ASSERT_TRUE(WallFaceAt(foot.x + c.dx, foot.y + c.dy, face)) << c.col << "," << c.row;
        EXPECT_EQ(face.cell, cell);
        EXPECT_EQ(face.edge, c.edge);
        // CellAt looks at the ground alone and finds another cell for the same point. Without this
        // check the test could pass even if the face lookup merely returned the cell under the
        // pointer.
        const GridPos under = CellAt(foot.x + c.dx, foot.y + c.dy);
        EXPECT_NE(under.row * GameWorld.Width + under.col, cell) << "not the cell at its foot";
    }
    // A cell centre is where faces meet: no face, the cell itself decides.
    WallFace face;
    const WorldPoint centre = CellCentre(62, 17);
    EXPECT_FALSE(WallFaceAt(centre.x, centre.y, face));
}

// Checks the label, the refusal and the loss forecast separately, then makes the same drag for
// real and compares what changed with what was forecast.
TEST_F(BuildVerdicts, ADragSaysItsPriceItsLossOrItsRefusal) {
    SelectedTile = WoodFloor;
    const int start = CellIndex(68, 11);
    // Both end cells count: columns 68 to 70 by rows 11 to 14 make 12 cells, at 10 energy each for
    // wood.
    EXPECT_EQ(TileDragLabel(start, CellIndex(70, 14), TileAccepted), "A room of 3 by 4 for 120 energy");
    EXPECT_EQ(TileDragLabel(start, CellIndex(70, 14), TileNotEnoughEnergy),
              "Not enough energy (A room of 3 by 4 for 120 energy)");
    EXPECT_EQ(TileDragLabel(start, CellIndex(70, 14), TileNotNextToHouse), "Next to a house only");
    // The same three columns but a single row, which is too small for a room.
    EXPECT_EQ(TileRectRefusal(start, CellIndex(70, 11)), TileRoomTooSmall);
    // One short of the price of 120, to pin the limit exactly.
    Energy = 119;
    EXPECT_EQ(TileRectRefusal(start, CellIndex(70, 14)), TileNotEnoughEnergy);
    Energy = 1000;
    EXPECT_EQ(TileRectRefusal(start, CellIndex(70, 14)), TileAccepted);
    // Judges the first cell alone, before there is a rectangle; (90, 90) is far from the house.
    EXPECT_EQ(TileStartRefusal(CellIndex(90, 90)), TileNotNextToHouse);

    // A new floor over part of the house: the bed reaching past it and the
    // trap inside are sold, the door inside goes.
    PlaceProp(CellIndex(63, 12), FindSpriteType(103));  // 2 x 2 bed over columns 63-64
    PlaceProp(CellIndex(65, 14), FindSpriteType(160));  // a trap, wholly inside
    SelectedTile = StoneFloor;
    // Only a forecast, made before anything changes. The bed lies across the new floor's edge
    // between columns 63 and 64, so it is sold for half its price of 41, which is 20.5; the label
    // shows it as 20.
    const FloorLoss loss = PredictFloorLoss(64, 11, 68, 15, StoneFloor);
    EXPECT_EQ(loss.propsSold, 1);
    EXPECT_EQ(loss.trapsSold, 0) << "a one-cell trap inside stays";
    EXPECT_EQ(loss.doorsRemoved, 1) << "the east door at (68, 13)";
    EXPECT_DOUBLE_EQ(loss.refund, 20.5);
    // 25 cells of stone for 175 are 7 each. The label leaves out the trap part because no trap is
    // sold.
    EXPECT_EQ(TileDragLabel(CellIndex(64, 11), CellIndex(68, 15), TileAccepted),
              "A room of 5 by 5 for 175 energy - sells 1 for 20, takes out 1 doors");
    // What it says is what the release does.
    const double energy = Energy;
    // Counted after the bed and the trap are placed, so the drop of one below is the bed.
    const size_t sprites = AllSprites.size();
    Drag(64, 11, 68, 15);
    EXPECT_EQ(AllSprites.size(), sprites - 1);
    // The price is taken and the exact refund returned, half unit included: 154.5 less in all, not
    // the 155 the rounded label suggests.
    EXPECT_DOUBLE_EQ(Energy, energy - 175 + loss.refund);
    // This door stands on the edge between columns 67 and 68. The new floor covers both sides of
    // it, so it no longer divides two rooms.
    EXPECT_EQ(CellRef(CellIndex(68, 13)).ColDoor, nullptr);
    EXPECT_LT(LastFloorOutcome.houseValueChange, 0) << "the cut-off room no longer counts";
    EXPECT_GT(LastFloorOutcome.cellsCutOff, 0);
}

TEST_F(BuildVerdicts, TooltipsComeFromTheCatalogue) {
    ItemEntry tile;
    tile.tile = FindTileType(WoodFloor);
    EXPECT_EQ(ItemTooltipLines(tile), (std::vector<std::string>{"Wood", "10 a tile", "raises walls"}));
    ItemEntry road;
    road.tile = FindTileType(1);
    // A price of nothing is worded as "Free" instead of "0 a tile".
    EXPECT_EQ(ItemTooltipLines(road), (std::vector<std::string>{"Road", "Free", "no walls"}));
    ItemEntry bed;
    bed.spriteType = FindSpriteType(103);
    // With a required level set, the tooltip adds it to the price line and not as a line of its
    // own.
    bed.spriteType->RepRequired = 2;
    EXPECT_EQ(ItemTooltipLines(bed), (std::vector<std::string>{"Bed", "41 energy  -  level 2", "soaks 20"}));
    ItemEntry trap;
    trap.spriteType = FindSpriteType(160);
    // With no scare modifiers the last line speaks of all visitors; once one is added below, the
    // same line names that group.
    EXPECT_EQ(ItemTooltipLines(trap).back(), "scares all");
    trap.spriteType->ScareModifiers["Kids"] = ScareModifier{"Kids", 2, 2, 2};
    EXPECT_EQ(ItemTooltipLines(trap).back(), "scares Kids most");
}

}  // namespace
