#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/Frame.h"
#include "app/LoopState.h"
#include "data/DataCatalogue.h"
#include "haunting/EconomyState.h"
#include "platform/ProgramDirectory.h"

namespace fs = std::filesystem;

// The game's start-up on its own catalogue, without a window: whatever the
// economy held before, the start leaves a new game's purse and nobody aware of
// the house.
TEST(FirstStart, LeavesTheStartingPurseAndNobodyAware) {
    const fs::path assets = fs::temp_directory_path() / ("wraithly_start_" + std::to_string(::getpid()));
    fs::create_directories(assets);
    fs::copy_file(fs::path(WRAITHLY_SOURCE_DIR) / "content" / "Sprites.json", assets / "Sprites.json",
                  fs::copy_options::overwrite_existing);
    OverrideAssetDirectory(assets.string() + "/");
    Energy = -42.0;
    Awareness = 777.0;

    FirstTimeInit();

    ASSERT_TRUE(GameInitialised);
    ASSERT_GT(Catalogue.Constants.StartingEnergy, 0);
    EXPECT_EQ(Energy, double(Catalogue.Constants.StartingEnergy));
    EXPECT_EQ(Awareness, 0.0);
    OverrideAssetDirectory("");
    fs::remove_all(assets);
}
