#pragma once
// What the player set up is kept between runs in "SaveFiles/Settings.json":
// the two volumes, the option toggles, the scroll speed, the mods switched
// on, and the window (its size and place, and whether it fills the
// screen). The file is read at start and written, whole or not at all,
// whenever something in it changes. A missing or damaged file gives the
// defaults and one line on standard error; the command line still wins.
#include <string>
#include <vector>

#include "app/CommandLine.h"

inline constexpr char SettingsName[] = "Settings.json";

struct KeptWindow {
    bool known = false;  // a window was kept at all (not on the first start)
    int x = 0, y = 0;    // its place on the desktop, windowed
    int width = 640, height = 480;
    bool fullscreen = false;  // borderless over the whole desktop

    bool operator==(const KeptWindow&) const = default;
};

struct GameSettings {
    double musicVolume = 0.75;
    double effectVolume = 0.75;
    bool hints = true;
    bool finders = true;
    bool guideHelp = true;
    bool edgeScrolling = true;
    int scrollSpeed = 2;
    bool wallTransparency = false;
    std::vector<std::string> activeMods;  // folder names under Mods/, in switch-on order
    KeptWindow window;

    bool operator==(const GameSettings&) const = default;
};

// The settings as JSON text, and back. Reading is forgiving: a value of
// the wrong kind or out of range keeps its default and is named in
// complaint; text that is not JSON at all fails (false) and gives the
// defaults.
std::string SettingsText(const GameSettings& settings);
bool SettingsFromText(const std::string& text, GameSettings& settings, std::string& complaint);

// Reads the file from the save directory. Whatever goes wrong, the answer
// is usable settings, with one line on standard error saying why they are
// the defaults (or which values were).
GameSettings ReadSettings();
// Writes the file whole through a temporary one; false when it could not.
bool WriteSettings(const GameSettings& settings);

// The game's options, volumes and mods as they stand (the window is the
// application's to fill in).
GameSettings CurrentSettings(const KeptWindow& window);
// Puts kept volumes, options and mods into the game (after the sound
// device and the mod list exist). The window is the application's.
void ApplySettings(const GameSettings& settings);

// The window to open: the command line's Fullscreen word (with its w and h
// size) wins; otherwise the kept window; otherwise, on the first start,
// 640 x 480 wherever the window system puts it.
struct WindowChoice {
    bool commandLineFullscreen = false;  // borderless at the requested size, top left
    bool desktopFullscreen = false;      // borderless over the whole desktop
    bool placed = false;                 // x and y were kept
    int x = 0, y = 0;
    int width = 640, height = 480;  // the windowed size
};
WindowChoice ChooseWindow(const GameSettings& kept, const LaunchOptions& options);

// Writes the settings when they differ from what was last read or written.
// Called now and then from the main loop; answers whether it wrote.
bool KeepSettingsIfChanged(const GameSettings& now);
// What was last read or written (so that the start does not write back
// what it just read).
void NoteSettingsKept(const GameSettings& settings);
