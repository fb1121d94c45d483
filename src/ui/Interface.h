#pragma once
// The interface's entry points for the main loop: the per-frame update and
// drawing (game side, ui/InterfacePrepare.cpp and ui/InterfaceDraw.cpp) and
// the click routing that the mouse command offers every event to before it
// lets the event act on the world.

// kind: 0 press, 1 drag, 2 release, 4 pointer motion; button -1 left,
// -2 right; (x, y) in screen units. True when the interface took the event.
bool InterfaceClick(int kind, int button, double x, double y);

// How many ticks a lost game ignores every click before a release leads
// back to the main menu.
inline constexpr int LostGameLockTicks = 90;

// The furthest apart (in cells, along rows plus columns) a tile drag's ends
// may be for its release to count as a click on the display.
inline constexpr int DragGuardCells = 9;

// Per frame, for every screen but the intro, credits and help: the hint
// line, the game-over picture, the display or the menu, the options. The
// drawing skips a screen until it has been laid out once.
void UpdateInterface();
void DrawInterface();

// The message box of the running game.
struct OverlayMessage;
void PrepareMessageOverlay(OverlayMessage& message);
void DrawMessageOverlay(OverlayMessage& message);

// The finder circles, drawn over the world while "Toggle Finders" is on.
void PrepareFinders();
void DrawFinders();

// The loading screen, whatever the mode, while the pictures load.
void PrepareLoadingScreen();
void DrawLoadingScreen();
