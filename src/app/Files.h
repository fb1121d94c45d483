#pragma once
// The game's files: assets beside the executable, save games, and files the
// game writes into its asset directory (the atlas caches).
#include <cstddef>
#include <string>
#include <vector>

#include "platform/ProblemBox.h"

// The full path of an existing asset, or "null" after telling the player
// that it is missing (a directory of that name counts as missing).
std::string AssetPath(const std::string& fileName);

// Writes bytes into the asset directory; false when the file could not be
// written whole.
bool WriteAssetFile(const std::string& fileName, const void* bytes, size_t length);

// Writes a save file whole or not at all: the bytes go to a temporary file
// that replaces the old one only once it is complete, so a crash or a full
// disk never leaves half a save. False (and one line on stderr) on failure.
bool WriteSaveFile(const std::string& fileName, const std::vector<unsigned char>& bytes);

// Reads a whole save file; false when it is missing, not a regular file,
// larger than any save or unreadable.
bool ReadSaveFile(const std::string& fileName, std::vector<unsigned char>& bytes);

bool SaveFileExists(const std::string& fileName);
