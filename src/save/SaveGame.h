#pragma once
// Saving the running game into the save directory and putting a saved game
// back. The three menu slots are "SaveGameA.map", "SaveGameB.map" and
// "SaveGameC.map"; the developer keys use "SaveTest.map".
#include <string>
#include <vector>

#include "save/SaveRecord.h"

inline constexpr char QuickSaveName[] = "SaveTest.map";

// The game draws the slot picture (RGBA, bottom row first) through this
// hook; without it, or when it answers false, the picture is black. The
// game installs its GL drawing at start-up; tools and tests have none.
using SavePictureDrawer = bool (*)(std::vector<unsigned char>& rgba);
void SetSavePictureDrawer(SavePictureDrawer drawer);

// The running game into a record: cells, props in id order, the numbers,
// the introduction flags and the picture. Name and Buffer are untouched.
void CaptureSave(SaveRecord& record);
// The same without the picture (which needs the window): what the game
// would keep, for comparing one moment with another.
void CaptureSaveState(SaveRecord& record);

// Captures, serialises and writes the game under the name (through a
// temporary file, so an old save survives a failed write). False when the
// file could not be written; LastSaveProblem() then says why.
bool SaveGame(const std::string& name);
const std::string& LastSaveProblem();

// Sets Name and reads and parses the file. False when it is missing
// (Problem empty: the slot is simply empty) or when it is not a saved game
// this version can play (Problem says why: not a regular file, larger than
// the largest save, unreadable, cut short, another version...). A file
// larger than LargestSaveBytes() is refused before a byte of it is read.
bool ReadSave(SaveRecord& record, const std::string& name);

// The most props a save can hold: one on every cell of the property.
size_t MaxSavedProps();
// The largest file the game can write: every cell, a prop on each, the
// picture and the numbers.
size_t LargestSaveBytes();

// Whether a parsed record can be put into this game: the grid is 128 x 128
// and every value fits the cells. False with Problem set otherwise.
bool SaveFitsGame(SaveRecord& record);

// Replaces the world, its sprites, doors and bulldozers and the economy
// with the record's. A record that does not fit changes nothing and
// answers false (Problem set). Saved props the game itself could never have
// placed (more than there are cells, a second trap in a room, a prop on a
// cell another one holds) are left out; DroppedProps says how many, and a
// line on standard error says so too.
bool ApplySave(SaveRecord& record);

// Removes the record's file when the record has a name and the file exists.
void DeleteSave(const SaveRecord& record);

// The quick save and load of the developer keys and the options overlay.
// Saving confirms with message 7 ("SAVE_THE_GAME") or shows why it failed;
// loading reads and applies the file and shows why when it cannot. Both
// answer whether they succeeded.
bool SaveGameAndTell(const std::string& name);
bool LoadGameAndTell(const std::string& name);
