#pragma once
// The game's own catalogue (phrases, the lesson's visitor types, the
// ghost and his traits) on the starting map, in a 1280 x 720 view, with a
// small bitmap font beside it so the guide's texts are laid out and their
// paragraph offsets measured. Every test starts with no lesson running and
// the guide hidden.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/LoopState.h"
#include "app/NewGame.h"
#include "app/ScreenMode.h"
#include "app/Tick.h"
#include "app/View.h"
#include "data/DataCatalogue.h"
#include "haunting/EconomyState.h"
#include "haunting/Ghost.h"
#include "platform/ProgramDirectory.h"
#include "save/IntroducedTraits.h"
#include "sprites/Registries.h"
#include "sprites/SpriteCells.h"
#include "sprites/SpriteLife.h"
#include "text/BitmapFont.h"
#include "tutorial/Guide.h"
#include "tutorial/GuideGeometry.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialState.h"
#include "ui/HudLayout.h"
#include "ui/Messages.h"
#include "ui/Options.h"
#include "ui/Phrases.h"
#include "world/World.h"

inline int At(int col, int row) { return row * GridSize + col; }

class Lesson : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        namespace fs = std::filesystem;
        const fs::path dir = fs::temp_directory_path() / ("wraithly-lesson-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        fs::copy_file(fs::path(WRAITHLY_SOURCE_DIR) / "content" / "Sprites.json", dir / "Sprites.json",
                      fs::copy_options::overwrite_existing);
        WriteFont(dir / "TestFont.bff");
        OverrideAssetDirectory(dir.string() + "/");
        ForgetFont();
        ResetCatalogue();
        ASSERT_TRUE(LoadCatalogue());
        RebuildTileTable();
    }

    void SetUp() override {
        ApplyViewExtents(1280, 720);
        CameraZoom = 1.0;
        NewWorld();
        NewGameReset();
        PrepareGhost();
        Energy = Catalogue.Constants.StartingEnergy;
        Awareness = 0.0;
        ScreenMode = ModeGhost;
        Paused = false;
        GameLost = false;
        FramePrepared = true;
        TutorialStep = 0;
        TutorialCountdown = -1;
        CameraPull = false;
        GuideVisible = false;
        GuideSlide = -100.0f;
        GuideSubject = nullptr;
        GuideHelp = true;
        IntroducedTraits.clear();
        ForgetWaitingLevel();
        ResetGuidePages();
    }

    void TearDown() override {
        TutorialStep = 0;
        GuideVisible = false;
        RemoveAllSprites();
        ClearMessages();
    }

    // A font of 32-pixel cells, every character 16 pixels wide.
    static void WriteFont(const std::filesystem::path& path) {
        std::vector<uint8_t> b{0xBF, 0xF2};
        auto put = [&b](int32_t v) {
            for (int i = 0; i < 4; ++i) b.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        };
        put(512);
        put(512);
        put(32);
        put(32);
        b.push_back(8);
        b.push_back(0);
        for (int c = 0; c < 256; ++c) b.push_back(16);
        b.resize(b.size() + 512 * 512, 0x7F);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }

    static void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            const int t = TickIndex;
            TickIndex += 1;
            RunTick(t);
            RefreshAllSprites();
        }
    }

    // Lets him slide all the way in, so clicks count.
    static void SlideIn() { Ticks(61); }

    // A left click (press and release) at an interface point.
    static void Click(double x, double y) {
        MouseCommand(MousePress, MouseLeft, x, y);
        MouseCommand(MouseRelease, MouseLeft, x, y);
    }
    // The interface point over a cell's centre.
    static InterfacePoint OverCell(int cell) {
        const WorldPoint p = CellCentreOf(cell);
        return {(p.x + CameraX) / CameraZoom, (p.y + CameraY) / CameraZoom};
    }
    static void ClickCell(int cell) {
        const InterfacePoint p = OverCell(cell);
        Click(p.x, p.y);
    }
    // Item k of the bar (slot k + 1).
    static void ClickItem(int k) {
        const HudLayout l = CurrentHudLayout();
        Click(l.ItemX(k), l.ItemY());
    }

    static std::string Message() {
        const OverlayMessage* m = CurrentMessage();
        return m != nullptr ? m->text : std::string();
    }

    static int CountOfType(int typeIndex) {
        int n = 0;
        for (const auto& entry : People) n += entry.second->typeIndex == typeIndex;
        return n;
    }

    static void PutGhostAt(int cell) {
        Ghost->position = CellCentreOf(cell);
        Ghost->stepFrom = Ghost->stepTo = Ghost->position;
        GhostMoveState = GhostStanding;
    }
};
