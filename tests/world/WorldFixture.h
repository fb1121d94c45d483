/*
 * Puts the game's global state into one known start before a world test, and turns cells into the
 * pointer input the tools expect. SetUp loads the JSON catalogue, refreshes what is derived from
 * it, and only then makes a new world and resets the tool state. The helpers aim at a cell's
 * centre and pass a phase to PlaceTiles or DoorTool. Because the state is global, both SetUp and
 * TearDown clear sprites and messages.
 */
#pragma once
// A small catalogue made for the world tests and a fresh starting world
// built on it: free tiles 0-2, two walled floors, two door kinds, a piece
// of furniture for every footprint, a tree, a trap and a visitor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/View.h"
#include "data/DataCatalogue.h"
#include "haunting/EconomyState.h"
#include "sprites/Registries.h"
#include "ui/Messages.h"
#include "world/Doors.h"
#include "world/Props.h"
#include "world/Reachability.h"
#include "world/TilePlacement.h"
#include "world/World.h"

// The Index values leave gaps and do not follow list order: there is no tile 3, but there is a
// door 3, listed after door 6. The room message takes three integers, the two sides and then the
// energy.
inline const char* WorldTestCatalogue = R"({
  "Meta": {"ReputationBuffer": 100, "CostToAwareness": 0.5, "StartingEnergy": 1000},
  "TranslationMatrix": {
    "THE_ROOM_IS_X_BY_X": "A room of %d by %d for %d energy",
    "NOT_ENOUGH_ENERGY": "Not enough energy",
    "THAT_ROOM_IS_TO_SMALL": "Too small",
    "ONLY_PLACE_TILES_NEXT_TO_A_HOUSE": "Next to a house only",
    "YOU_CAN'T_PLACE_TILES_HERE": "Not here",
    "GRASS_AND_PATH_ARE_FREE": "Grass is free",
    "YOU_CAN_MAKE_A_NEW_HOUSE": "Build away",
    "YOU_MAY_ONLY_PLACE_ONE_DOOR": "One door a wall",
    "PLEASE_DON'T_PLACE_DOORS": "Doors too close"
  },
  "Trees": [],
  "Tiles": [
    {"Index": 0, "Name": "Ground"},
    {"Index": 1, "Name": "Road"},
    {"Index": 2, "Name": "Rubble"},
    {"Index": 4, "Name": "Wood", "Walls": true, "EnergyRequired": 10},
    {"Index": 5, "Name": "Stone", "Walls": true, "EnergyRequired": 7}
  ],
  "Doors": [
    {"Index": 6, "Name": "Iron", "Frames": [0, 2, 3, 5]},
    {"Index": 3, "Name": "Oak", "Frames": [4, 7, 12, 15]}
  ],
  "Sprites": [
    {"Index": 101, "Name": "Chair", "Prop": true, "PlacementType": "1X1", "Cost": 20},
    {"Index": 102, "Name": "Clock", "Prop": true, "PlacementType": "1X1LW", "Cost": 30},
    {"Index": 103, "Name": "Bed", "Prop": true, "PlacementType": "2X2", "Cost": 41},
    {"Index": 104, "Name": "Table", "Prop": true, "PlacementType": "3X3", "Cost": 40},
    {"Index": 105, "Name": "Sofa", "Prop": true, "PlacementType": "3X2L", "Cost": 40},
    {"Index": 106, "Name": "Bench", "Prop": true, "PlacementType": "2X1U", "Cost": 40},
    {"Index": 107, "Name": "Chest", "Prop": true, "PlacementType": "2X1L", "Cost": 40},
    {"Index": 108, "Name": "Shelf", "Prop": true, "PlacementType": "2X1UW", "Cost": 40},
    {"Index": 109, "Name": "Couch", "Prop": true, "PlacementType": "3X1L", "Cost": 40},
    {"Index": 110, "Name": "Bookcase", "Prop": true, "PlacementType": "3X1LWallR", "Cost": 40},
    {"Index": 111, "Name": "Piano", "Prop": true, "PlacementType": "3X2U", "Cost": 40},
    {"Index": 112, "Name": "Banquet", "Prop": true, "PlacementType": "6X3L", "Cost": 40},
    {"Index": 113, "Name": "Organ", "Prop": true, "PlacementType": "2X8", "Cost": 40},
    {"Index": 150, "Name": "Oak tree", "Prop": true, "PlacementType": "2X2", "Cost": 8},
    {"Index": 160, "Name": "Jack", "Prop": true, "Animates": true, "PlacementType": "1X1", "Cost": 50},
    {"Index": 170, "Name": "Visitor", "Frames": [0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44]}
  ]
})";

// These must match the Index values in the catalogue text. Wood asks 10 energy and stone 7.
constexpr int WoodFloor = 4;
constexpr int StoneFloor = 5;
constexpr int TreeType = 150;

// Returns void because ASSERT_TRUE needs that; if the text is refused, it leaves with the error
// before the two derived steps run.
inline void LoadWorldTestCatalogue() {
    ResetCatalogue();
    std::string error;
    ASSERT_TRUE(ApplyCatalogueText(WorldTestCatalogue, false, true, error)) << error;
    ApplyTreeFlags();
    RebuildTileTable();
}

// Cells are numbered row by row: in a world 10 wide, column 3 of row 2 is 2 * 10 + 3 = 23. Nothing
// is range-checked.
inline int CellIndex(int col, int row) { return row * GameWorld.Width + col; }

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadWorldTestCatalogue();
        ClearMessages();
        RemoveAllSprites();
        // Seeded before NewWorld, so anything there that draws from std::rand repeats from run to
        // run.
        std::srand(7);
        NewWorld();
        // Set after NewWorld, so these values stand whatever it left behind.
        Energy = 1000;
        SelectedProp = nullptr;
        CarryingProp = false;
        SelectedTile = 0;
        ResetTileDrag();
    }
    void TearDown() override {
        RemoveAllSprites();
        RemoveAllDoors();
        ClearMessages();
    }

    static std::string MessageText() {
        const OverlayMessage* m = CurrentMessage();
        return m ? m->text : std::string("<none>");
    }

    // A pointer point (zoomed, camera not yet subtracted) over a cell's centre.
    static WorldPoint PointerAt(int col, int row) {
        WorldPoint p = CellCentre(col, row);
        return {p.x + CameraX, p.y + CameraY};
    }

    static int Tiles(int phase, int col, int row) {
        WorldPoint p = PointerAt(col, row);
        return PlaceTiles(phase, p.x, p.y);
    }

    // Press on the first cell, drag to the second and release there.
    static int Drag(int c0, int r0, int c1, int r1) {
        // Only the release's answer is returned. Passing the same cell twice makes a single-cell
        // click.
        Tiles(TilePress, c0, r0);
        Tiles(TileDrag, c1, r1);
        return Tiles(TileRelease, c1, r1);
    }

    // Sends the release alone, with no press before it.
    static void ClickDoor(int col, int row) {
        WorldPoint p = PointerAt(col, row);
        DoorTool(TileRelease, p.x, p.y);
    }
};
