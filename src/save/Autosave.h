#pragma once
// The game keeps a copy of itself: every five minutes of play and whenever
// the player leaves a game for the menu it is written to "Autosave.map"
// (the same format as a slot, and as safely), together with the slot it
// belongs to. It also knows whether the running game differs from what was
// last saved or loaded, so the menu can ask before a game is dropped.
#include <cstdint>
#include <string>

inline constexpr char AutosaveName[] = "Autosave.map";
// Beside it: one letter, A, B or C, the slot the autosaved game came from.
inline constexpr char AutosaveSlotName[] = "Autosave.slot";
// Five minutes at sixty ticks a second.
inline constexpr int AutosaveIntervalTicks = 5 * 60 * 60;

// Ticks of play since the last autosave (or since the game began).
extern int TicksSinceAutosave;

// Writes the running game to the autosave, noting the slot (0-2, or -1
// when the game has none). Nothing is written outside a game or for a lost
// one. False when nothing was written.
bool WriteAutosave(int slot);

// Once a tick of play: writes the autosave when the interval is up.
void AutosaveTick(int slot);

// The slot the autosave belongs to (0-2), -1 when no autosave note can be
// read.
int AutosaveSlot();

// A fingerprint of what a save would keep of the running game (the cells,
// the props and the numbers, but not the clock).
uint64_t GameStateFingerprint();

// The running game has just been saved, loaded or started: it matches
// what is kept. Also restarts the autosave interval.
void MarkGameKept();

// The running game is not what its slot holds (it came from the autosave).
void MarkGameUnsaved();

// Whether the running game holds anything a slot does not.
bool GameHasUnsavedChanges();
