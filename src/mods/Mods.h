#pragma once
// User mods: every folder under Mods/ beside the executable is one mod with
// a "ModData.json" in the catalogue's format (plus an "Info" member with its
// Name and Description) and a "Thumbnail.png". The player switches mods on
// and off in the mods panel and applies the choice with Activate: the
// catalogue is rebuilt from the base file and every active mod, in the
// order they were switched on. Nothing about mods is kept between runs.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct ModRecord {
    bool active = false;
    std::string name = "NO DATA";
    std::string description = "NO DATA";
    std::string folder;      // full path of the mod's folder
    unsigned thumbnail = 0;  // texture, loaded on first use
    // The thumbnail is there but cannot be shown (not a PNG, too large,
    // outside the folder); said once, not tried again.
    bool thumbnailRefused = false;
};

// Every mod found, by folder path in byte order (in practice by folder
// name). Filled once and kept for the run.
extern std::map<std::string, ModRecord> ModList;

// Folders of the mods switched on, in switch-on order, each at most once.
extern std::vector<std::string> ActiveMods;

inline constexpr int ModsPerPage = 5;

// Fills ModList from the mod directory when it is empty; a missing Mods
// folder leaves it empty, and the next call looks again.
void ScanMods();

// The records of a page: positions 5 page ... 5 page + 4, at most five.
std::vector<ModRecord*> ModPageEntries(int page);

// The mod's description, reading its file first while it is "NO DATA".
// A file that cannot be read or parsed gives "JSON ERROR - " and the
// parser's message; a file without "Info" gives "JSON ERROR".
const std::string& ModDescription(ModRecord& record);

// The mod's "Thumbnail.png" as a texture; 0 while it cannot be loaded, and
// the load is tried again on the next call while the file is missing. A
// file that is there but refused (ThumbnailProblem) or fails to decode is
// reported once and not tried again. Needs the window.
unsigned ModThumbnail(ModRecord& record);

// No thumbnail is drawn larger than this; a bigger picture would only cost
// memory (a 20000-pixel square takes gigabytes to decode).
inline constexpr uint32_t MaxThumbnailSide = 4096;

enum class ThumbnailCheck { Usable, Missing, Refused };
// Looks at the thumbnail's header before anything decodes it: a regular
// file inside the mod's folder (symlinks followed), with the PNG signature
// and a header of at most MaxThumbnailSide pixels each way. `why` says
// what is wrong when it is refused.
ThumbnailCheck ThumbnailProblem(const std::string& folder, std::string& why);

// Switches a mod on (to the end of ActiveMods) or off (out of it).
void ToggleMod(ModRecord& record);

// The Activate button: the base catalogue back, every active mod's file
// read on top in switch-on order, and the pictures loaded again behind the
// loading screen.
void ApplyMods();

// The Deactivate button: every mod off. The catalogue keeps what it has
// until the next ApplyMods.
void DeactivateAllMods();

// Forgets every record (tests; the game keeps its list for the run).
void ForgetMods();
