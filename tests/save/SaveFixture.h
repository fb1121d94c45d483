/*
 * Gives each save test the same starting point: directories redirected to a temporary root, a
 * catalogue parsed from text, a world built from a fixed random seed and known player numbers.
 * These are program-wide globals, so SetUp resets what an earlier test may have left and TearDown
 * clears the world and catalogue again.
 */
#pragma once
// A small catalogue and a fresh world on it, with the save directory in a
// temporary program directory. Two floor kinds share one wall picture, so
// the wall tables have something to choose between.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/LoopState.h"
#include "data/DataCatalogue.h"
#include "haunting/Bulldozer.h"
#include "haunting/EconomyState.h"
#include "platform/ProgramDirectory.h"
#include "save/IntroducedTraits.h"
#include "sprites/Registries.h"
#include "ui/Messages.h"
#include "world/Doors.h"
#include "world/Reachability.h"
#include "world/World.h"

inline const char* SaveTestCatalogue = R"({
  "Meta": {"StartingEnergy": 1000},
  "TranslationMatrix": {"SAVE_THE_GAME": "Saved, boss."},
  "Trees": [],
  "Tiles": [
    {"Index": 0, "Name": "Ground", "Image": "Ground.png"},
    {"Index": 1, "Name": "Road", "Image": "Road.png"},
    {"Index": 2, "Name": "Rubble", "Image": "Rubble.png"},
    {"Index": 3, "Name": "Plaster", "Walls": true, "ImageL": "Plaster_L.png", "ImageR": "Plaster_R.png"},
    {"Index": 4, "Name": "Wood", "Walls": true, "ImageL": "Wood_L.png", "ImageR": "Wood_R.png"},
    {"Index": 5, "Name": "Lodge", "Walls": true, "ImageL": "Wood_L.png", "ImageR": "Wood_R.png"}
  ],
  "Doors": [
    {"Index": 1, "Name": "Oak", "Frames": [0, 2, 3, 5]},
    {"Index": 2, "Name": "Iron", "Frames": [0, 2, 3, 5]}
  ],
  "Sprites": [
    {"Index": 101, "Name": "Chair", "Prop": true, "PlacementType": "1X1", "Cost": 20},
    {"Index": 102, "Name": "Bed", "Prop": true, "PlacementType": "2X2", "Cost": 40},
    {"Index": 160, "Name": "Jack", "Prop": true, "Animates": true, "Frames": [0, 2, 4], "Cost": 50},
    {"Index": 170, "Name": "Visitor", "Frames": [0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44]}
  ]
})";

// These must match the Index values in the catalogue text above.
constexpr int ChairType = 101;
constexpr int BedType = 102;
constexpr int TrapType = 160;
constexpr int VisitorType = 170;

// The 24 fixed bytes are the 20-byte header and the 4-byte prop length; 262144 is the picture and
// 400 the trailer. Six cells and two props give 262736.
inline size_t FileSizeFor(size_t cells, size_t props) { return 24 + 20 * cells + 24 * props + 262144 + 400; }

class SaveTest : public ::testing::Test {
protected:
    std::filesystem::path root;

    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("wraithly-save-" + std::to_string(::getpid()));
        // Clears leftovers from a run that ended before TearDown.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "SaveFiles");
        OverrideProgramDirectory(root.string());
        OverrideAssetDirectory("");

        ResetCatalogue();
        std::string error;
        // A fatal failure here makes googletest skip the test body.
        ASSERT_TRUE(ApplyCatalogueText(SaveTestCatalogue, false, true, error)) << error;
        ApplyTreeFlags();
        RebuildTileTable();
        ClearMessages();
        // Seeded before NewWorld, so any random choices made there repeat from run to run.
        std::srand(3);
        RemoveAllSprites();
        NewWorld();
        // Set after the catalogue and world are ready, so the tests start from these values
        // whatever those steps did.
        Energy = 1000;
        Awareness = 0;
        ReputationLevel = 0;
        InGameTicks = 0;
        IntroducedTraits.clear();
    }

    void TearDown() override {
        RemoveAllSprites();
        RemoveAllBulldozers();
        RemoveAllDoors();
        ClearMessages();
        ResetCatalogue();
        std::filesystem::remove_all(root);
    }

    std::filesystem::path SavePath(const std::string& name) const { return root / "SaveFiles" / name; }

    // Cells are stored row by row: on the 128-wide grid, column 61 of row 13 is 13 * 128 + 61 =
    // 1725.
    static int At(int col, int row) { return row * GridSize + col; }
};
