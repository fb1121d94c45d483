/*
 * Checks how the settings are written, read back, repaired and applied, and how the kept window
 * and the command line together decide the window to open. The fixture points the program
 * directory at a temporary folder, so the tests that use a file write and read there. Others hand
 * JSON straight to SettingsFromText and look at the settings and the complaint it fills in. Most
 * results are compared as whole GameSettings values, which also shows that nothing else changed on
 * the way.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Camera.h"
#include "app/Settings.h"
#include "platform/ProgramDirectory.h"

namespace fs = std::filesystem;

namespace {

class Settings : public ::testing::Test {
protected:
    // The process id in the folder's name keeps test programs running at the same time out of each
    // other's files.
    fs::path root;
    void SetUp() override {
        root = fs::temp_directory_path() / ("wraithly-settings-" + std::to_string(::getpid()));
        fs::remove_all(root);
        // The folder has to exist before a test calls Write: an ofstream creates a missing file
        // but not a missing directory.
        fs::create_directories(root / "SaveFiles");
        OverrideProgramDirectory(root.string());
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path File() const { return root / "SaveFiles" / SettingsName; }
    void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
    std::string Read() const {
        std::ifstream in(File(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static GameSettings Changed() {
        GameSettings s;
        s.musicVolume = 0.2;
        s.effectVolume = 1.0;
        s.hints = false;
        s.finders = false;
        s.guideHelp = false;
        s.edgeScrolling = false;
        s.scrollSpeed = 5;
        s.wallTransparency = true;
        // The second name holds quotes and a closing bracket, so it comes back whole only if the
        // writer escapes quotes and the reader does not end the list at the first bracket it
        // meets.
        s.activeMods = {"WitchesCellar", "Quote \"and\" brackets ]"};
        // In order: known, x, y, width, height, fullscreen. The negative x stands for a window
        // partly left of the screen's origin.
        s.window = {true, -30, 45, 1280, 720, true};
        return s;
    }
};

}  // namespace

TEST_F(Settings, WhatIsWrittenIsReadBack) {
    ASSERT_TRUE(WriteSettings(Changed()));
    EXPECT_FALSE(fs::exists(File().string() + ".tmp")) << "written whole through a temporary file";
    testing::internal::CaptureStderr();
    const GameSettings back = ReadSettings();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a good file is read without a word";
    EXPECT_EQ(back, Changed());

    // The defaults survive the trip too, and a first start keeps no window.
    GameSettings read;
    std::string complaint;
    // This trip goes through the text alone, without a file.
    ASSERT_TRUE(SettingsFromText(SettingsText(GameSettings{}), read, complaint));
    EXPECT_EQ(read, GameSettings{});
    EXPECT_FALSE(read.window.known);
}

TEST_F(Settings, AMissingOrDamagedFileGivesTheDefaultsWithOneLine) {
    // Empty, cut off inside an object, binary, cut off inside an array; the null entry stands for
    // no file at all.
    const char* const texts[] = {"", "{\"MusicVolume\": 0.2", "\x89PNG\r\n", "[1, 2, 3", nullptr};
    for (const char* text : texts) {
        SCOPED_TRACE(text ? text : "(no file)");
        // Removing a file that is not there is no error, so the first round and the one after the
        // null entry need no special case.
        fs::remove(File());
        if (text) Write(text);
        testing::internal::CaptureStderr();
        const GameSettings read = ReadSettings();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(read, GameSettings{});
        // One newline means one complaint: neither silence nor a line for each setting.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(SettingsName), std::string::npos) << said;
    }
    // Not a file at all: a folder of that name is no settings.
    fs::remove(File());
    fs::create_directories(File());
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadSettings(), GameSettings{});
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

TEST_F(Settings, AValueOutOfItsRangeKeepsItsDefaultAndTheRestIsKept) {
    struct Case {
        const char* json;
        const char* named;
    };
    // Each text pairs one bad value with a good Hints. A window lacking its size is named as a
    // whole, one with a bad width by that member.
    const Case cases[] = {
        {R"({"MusicVolume": 7, "Hints": false})", "MusicVolume"},
        {R"({"MusicVolume": "loud", "Hints": false})", "MusicVolume"},
        {R"({"ScrollSpeed": 2.5, "Hints": false})", "ScrollSpeed"},
        {R"({"ScrollSpeed": 0, "Hints": false})", "ScrollSpeed"},
        {R"({"Finders": "yes", "Hints": false})", "Finders"},
        {R"({"ActiveMods": ["../../escape"], "Hints": false})", "ActiveMods"},
        {R"({"Window": {"X": 0, "Y": 0, "Width": 2, "Height": 480}, "Hints": false})", "Window.Width"},
        {R"({"Window": {"X": 0, "Y": 0}, "Hints": false})", "Window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        GameSettings read;
        std::string complaint;
        // A bad value does not fail the reading: the result is still true and the complaint
        // carries the name.
        ASSERT_TRUE(SettingsFromText(c.json, read, complaint));
        EXPECT_NE(complaint.find(c.named), std::string::npos) << complaint;
        EXPECT_FALSE(read.hints) << "the good values are kept";
        GameSettings expected;
        expected.hints = false;
        EXPECT_EQ(read, expected) << "the bad one keeps its default";
    }
}

TEST_F(Settings, TheCommandLineWinsOverTheKeptWindow) {
    GameSettings kept;
    LaunchOptions plain;
    WindowChoice first = ChooseWindow(kept, plain);
    EXPECT_FALSE(first.placed);
    EXPECT_FALSE(first.desktopFullscreen || first.commandLineFullscreen);
    EXPECT_EQ(first.width, 640) << "the first start keeps 640 x 480";
    EXPECT_EQ(first.height, 480);

    kept.window = {true, 100, 50, 1024, 700, false};
    WindowChoice later = ChooseWindow(kept, plain);
    EXPECT_TRUE(later.placed);
    EXPECT_EQ(later.x, 100);
    EXPECT_EQ(later.y, 50);
    EXPECT_EQ(later.width, 1024);
    EXPECT_EQ(later.height, 700);
    EXPECT_FALSE(later.desktopFullscreen);

    kept.window.fullscreen = true;
    EXPECT_TRUE(ChooseWindow(kept, plain).desktopFullscreen);

    const char* words[] = {"wraithly", "Fullscreen", "w800", "h600"};
    // The count includes the program's own name, as in main.
    const LaunchOptions fullscreen = ReadCommandLine(4, words);
    const WindowChoice chosen = ChooseWindow(kept, fullscreen);
    EXPECT_TRUE(chosen.commandLineFullscreen);
    EXPECT_FALSE(chosen.desktopFullscreen) << "the command line's size, not the desktop's";
    EXPECT_EQ(chosen.width, 1024) << "the kept windowed size is where F11 goes back to";
}

TEST_F(Settings, TheFileIsWrittenWhenSomethingChangesAndOnlyThen) {
    GameSettings now = Changed();
    // This sets what later calls compare with; the first KeepSettingsIfChanged therefore finds no
    // difference.
    NoteSettingsKept(now);
    EXPECT_FALSE(KeepSettingsIfChanged(now));
    EXPECT_FALSE(fs::exists(File())) << "what was just read is not written back";

    now.musicVolume = 0.5;
    EXPECT_TRUE(KeepSettingsIfChanged(now));
    // The write moved the comparison on to 0.5, so the same settings are not written twice.
    EXPECT_FALSE(KeepSettingsIfChanged(now));
    GameSettings back;
    std::string complaint;
    ASSERT_TRUE(SettingsFromText(Read(), back, complaint));
    EXPECT_EQ(back, now);
}

TEST_F(Settings, TheGameTakesTheKeptOptions) {
    GameSettings s = Changed();
    s.activeMods.clear();  // no mod folder here
    ApplySettings(s);
    EXPECT_EQ(CameraScroll.scrollSpeed, 5.0);
    EXPECT_FALSE(CameraScroll.edgeScrolling);
    const GameSettings now = CurrentSettings(s.window);
    EXPECT_EQ(now.scrollSpeed, 5);
    EXPECT_EQ(now.hints, false);
    EXPECT_EQ(now.wallTransparency, true);
    // The camera's settings are global and outlive the test, so the defaults are put back, which
    // also checks the default speed of 2.
    ApplySettings(GameSettings{});
    EXPECT_EQ(CameraScroll.scrollSpeed, 2.0);
}
