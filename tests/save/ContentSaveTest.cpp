// The game's own catalogue against the save format: everything a player
// can build must be storable, and the starting property comes back whole.
#include "SaveFixture.h"
#include "save/SaveGame.h"

TEST_F(SaveTest, TheShippedCatalogueHasNothingTheSaveFormatCannotStore) {
    ResetCatalogue();
    OverrideAssetDirectory(WRAITHLY_SOURCE_DIR "/content");
    ASSERT_TRUE(LoadCatalogue());
    RebuildTileTable();
    // Index 0 stands for "none" in the door and wall fields.
    EXPECT_EQ(FindDoorType(0), nullptr);
    if (const TileType* ground = FindTileType(0)) {
        EXPECT_TRUE(ground->ImageL.empty() && ground->ImageR.empty());
    }

    std::srand(11);
    RemoveAllSprites();
    NewWorld();
    std::vector<std::pair<int, int>> doors;
    for (const auto& [key, d] : DoorRegistry) doors.push_back({key, d->TypeIndex});
    ASSERT_EQ(doors.size(), 4u);
    SaveRecord before;
    CaptureSave(before);
    ASSERT_GT(before.Props.size(), 100u);  // the woods are props too
    ASSERT_TRUE(SaveGame("SaveGameC.map"));

    std::srand(12);
    RemoveAllSprites();
    NewWorld();
    SaveRecord read;
    ASSERT_TRUE(ReadSave(read, "SaveGameC.map")) << read.Problem;
    ASSERT_TRUE(ApplySave(read));

    std::vector<std::pair<int, int>> doorsAfter;
    for (const auto& [key, d] : DoorRegistry) doorsAfter.push_back({key, d->TypeIndex});
    EXPECT_EQ(doorsAfter, doors);
    SaveRecord after;
    CaptureSave(after);
    EXPECT_EQ(after.Cells, before.Cells);
    EXPECT_EQ(after.Props, before.Props);
    OverrideAssetDirectory("");
}
