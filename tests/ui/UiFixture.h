/*
 * Gives interface tests a known starting state, although the program keeps that state in globals
 * that outlive a test. Before a test, SetUp rebuilds the catalogue and world, makes a scratch
 * program directory with a generated font, sets an 800 x 600 view and calls ResetInterface.
 * TearDown clears the state again and deletes the directory. Test files use the class under names
 * of their own through aliases.
 */
#pragma once
// The interface tests' common ground: the game's own catalogue on a fresh
// world, a small font so text has bounds to click, a window size, and the
// interface state back at its program-start values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../text/FontFixture.h"
#include "app/Camera.h"
#include "app/LoopState.h"
#include "app/View.h"
#include "data/DataCatalogue.h"
#include "haunting/Economy.h"
#include "haunting/EconomyState.h"
#include "haunting/Placement.h"
#include "platform/ProgramDirectory.h"
#include "sprites/Registries.h"
#include "text/BitmapFont.h"
#include "tutorial/TutorialState.h"
#include "ui/Hud.h"
#include "ui/HudCounters.h"
#include "ui/InterfaceHooks.h"
#include "ui/ItemBar.h"
#include "ui/Menu.h"
#include "ui/MenuQuestions.h"
#include "ui/MessageOverlay.h"
#include "ui/Messages.h"
#include "ui/Options.h"
#include "world/Props.h"
#include "world/TilePlacement.h"
#include "world/World.h"
#include "world/WorldDrawOptions.h"

class UiTest : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        static bool catalogueRead = false;
        static std::string catalogueText;
        // The file is read once per process, but its text is applied afresh for every test, which
        // undoes a test's edits to types and translations. The flag is set only after a successful
        // read, so a failed one is tried again.
        if (!catalogueRead) {
            std::ifstream in(std::string(WRAITHLY_SOURCE_DIR) + "/content/Sprites.json");
            ASSERT_TRUE(in.good());
            std::stringstream text;
            text << in.rdbuf();
            catalogueText = text.str();
            catalogueRead = true;
        }
        // Sprites left by the previous test go before the catalogue that describes them is reset.
        // The tile table and the new world come after the catalogue has been applied.
        RemoveAllSprites();
        ResetCatalogue();
        std::string error;
        ASSERT_TRUE(ApplyCatalogueText(catalogueText, false, true, error)) << error;
        ApplyTreeFlags();
        RebuildTileTable();
        NewWorld();

        dir = std::filesystem::temp_directory_path() /
              ("wraithly_ui_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left, so that save files are counted from zero.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "SaveFiles");
        std::filesystem::create_directories(dir / "Mods");
        OverrideProgramDirectory(dir.string());
        ForgetFont();
        ASSERT_TRUE(LoadFont(WriteFontFile(dir, MakeFontBytes())));

        Window(800, 600);
        ResetInterface();
    }

    void TearDown() override {
        ClearMessages();
        ResetInterface();
        ForgetFont();
        std::filesystem::remove_all(dir);
    }

    // Changes only the view extents, 100 by 75 for 800 x 600. Whatever was laid out for the old
    // size has to be laid out again.
    static void Window(int width, int height) { ApplyViewExtents(width, height); }

    // A global missing from this list carries its value into the next test, so new interface state
    // that tests change belongs here too.
    static void ResetInterface() {
        ScreenMode = ModeGhost;
        ScreenTicks = 200;
        SimClock = 0;
        GameLost = false;
        QuitRequested = false;
        Debug = false;
        TutorialStep = 0;
        MenuPanel = PanelRoot;
        for (int slot = 0; slot < 3; ++slot) ForgetSlot(slot);
        ForgetSlot(AutosaveSlotIndex);
        CancelQuestion();
        // -1 means no slot, since 0 is a real one.
        SelectedSlot = -1;
        ModPage = 0;
        FirstItemKey = 0;
        HoveredTrait = -1;
        SelectedTile = 1;
        DragStart = DragEnd = -1;
        SliderDrag = -1;
        OverlayHover = -1;
        MessagesVisible = true;
        FindersVisible = true;
        GuideHelp = true;
        WallTransparency = false;
        CameraScroll.scrollSpeed = 2.0;
        CameraScroll.edgeScrolling = true;
        CameraX = CameraY = 0.0;
        CameraZoom = 1.0;
        Energy = 1000.0;
        Awareness = 0.0;
        ReputationLevel = 0;
        // A hook left by one test would otherwise still be called in the next.
        StartTutorialHook = nullptr;
        GuideExplainSpriteType = nullptr;
        GuideExplainTrait = nullptr;
        ClearMessages();
        CounterArea = {};  // no counters laid out yet
    }

    bool SaveFileThere(const std::string& name) const { return std::filesystem::exists(dir / "SaveFiles" / name); }
    // Counts regular files directly in SaveFiles, not folders. The directory must exist, or the
    // iterator throws; SetUp creates it.
    int SaveFileCount() const {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "SaveFiles")) n += entry.is_regular_file();
        return n;
    }
};
