#pragma once
// The options overlay: two volume sliders, six toggles, a save button and
// a button back to the main menu. It lies over the menu or a running game
// (which stands still meanwhile). Options live in memory only and start
// from their defaults at every program start.
#include <string>

#include "text/TextMesh.h"
#include "ui/UiList.h"

// "Toggle Finders" and "Toggle Help From Bob". The hints, edge scrolling,
// scroll speed and wall transparency live with the parts that use them.
extern bool FindersVisible;
extern bool GuideHelp;

// The knob being dragged: -1 none, 0 music, 1 sound effects.
extern int SliderDrag;
// The button under the pointer: -1 none, 0 save, 1 back to the menu, 2 the
// close button.
extern int OverlayHover;

enum OptionToggles : int {
    ToggleHints = 0,
    ToggleFinders = 1,
    ToggleGuideHelp = 2,
    ToggleEdgeScrolling = 3,
    ToggleScrollSpeed = 4,
    ToggleWallTransparency = 5,
    ToggleCount = 6,
};

// The six lines as last laid out; their bounds are the toggles' hit areas.
extern TextMesh OptionLines[ToggleCount];

// The options button: opens the overlay (restarting its slide-in) or
// closes it.
void ToggleOptionsOverlay();

// The line's text and colour as the option stands now.
std::string OptionLabel(int toggle);
Rgba OptionColour(int toggle);
// The line as shown: the label, and for the switches ON or OFF in words
// (the colour alone says too little).
std::string OptionLine(int toggle);
// What a slider's label and value read: "Music" or "Sound effects", and
// the volume in percent.
std::string SliderLabel(int slider);
std::string SliderValue(int slider);
// Flips a toggle; the scroll speed steps 1 ... 5 and round again.
void FlipOption(int toggle);

struct OptionsLayout {
    double W = 0.0, H = 0.0;
    double u = 0.0;     // the overlay's unit, W / 20
    double rise = 0.0;  // how far below its place everything is while it rises in
    double MusicRow() const { return 0.9 * H - 2.0 * u + rise; }
    double EffectRow() const { return MusicRow() - 3.0 * u; }
    double ToggleRow(int toggle) const { return EffectRow() - (toggle + 3) * u; }
    UiRect Knob(int slider, double volume) const;  // 0 music, 1 effects
    UiRect Band(int slider) const;
    UiRect Track(int slider) const;
    // The buttons' centre line: a quarter of the height below the middle,
    // but never up among the toggle lines (a wide window brings the
    // lines down onto the buttons, and a click there would flip an
    // option instead of saving).
    double ButtonRow() const;
    UiRect SaveButton() const;
    UiRect MenuButton() const;
    // The square that closes the overlay, inside the panel's top right
    // corner.
    UiRect CloseButton() const;
    // Where the help line stands: its usual place, or below the buttons
    // when they had to move down.
    double HelpRow(double usual) const;
};

OptionsLayout CurrentOptionsLayout();

// The slider's volume for a pointer at x: 0 at the track's left end, 1 at
// its right end, and no further either way.
double SliderVolume(double x, double W);

// The overlay's share of the interface's clicks, while it is open.
bool OptionsOverlayClick(int kind, int button, double x, double y);

// Lays out the overlay (and the help line in the hint line) into the list.
void BuildOptionsOverlay(UiDrawList& list);
