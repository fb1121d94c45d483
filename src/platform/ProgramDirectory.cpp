/*
 * Builds the game's paths from one base directory, which is found on first use and then kept.
 * Assets can be pointed elsewhere on their own, while saves and mods follow the base.
 */
#include "platform/ProgramDirectory.h"

#include <unistd.h>

#include <climits>

namespace {
// The text "NULL" marks a directory not yet looked up.
std::string Directory = "NULL";
std::string AssetOverride;

std::string ExecutableDirectory() {
    char buffer[PATH_MAX + 1];
    // readlink adds no terminator, so the string is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n <= 0) return ".";
    std::string name(buffer, size_t(n));
    size_t cut = name.find_last_of("/\\");
    // A name without any separator is used whole.
    if (cut == std::string::npos) return name;
    // "/opt/game/wraithly" becomes "/opt/game".
    return name.substr(0, cut);
}
}  // namespace

const std::string& ProgramDirectory() {
    if (Directory == "NULL") Directory = ExecutableDirectory();
    return Directory;
}

void OverrideProgramDirectory(const std::string& directory) { Directory = directory; }

void OverrideAssetDirectory(const std::string& directory) {
    AssetOverride = directory;
    // An empty override stays empty, which brings back the default.
    if (!AssetOverride.empty() && AssetOverride.back() != '/') AssetOverride += '/';
}

std::string AssetDirectory() {
    if (!AssetOverride.empty()) return AssetOverride;
    return ProgramDirectory() + "/Assets/";
}

std::string SaveDirectory() { return ProgramDirectory() + "/SaveFiles/"; }

std::string ModDirectory() { return ProgramDirectory() + "/Mods/"; }
