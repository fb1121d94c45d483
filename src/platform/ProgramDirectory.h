#pragma once
// Where the game's files live: the directory of the executable, never the
// working directory.
#include <string>

// The executable's directory without a trailing separator, computed once
// from /proc/self/exe.
const std::string& ProgramDirectory();

// Tests and tools point the game at another tree (the build directory).
void OverrideProgramDirectory(const std::string& directory);

// simrun and the tests may name the asset directory itself.
void OverrideAssetDirectory(const std::string& directory);

std::string AssetDirectory();  // ends with '/'
std::string SaveDirectory();   // ends with '/'
std::string ModDirectory();    // ends with '/'
