#pragma once
// What the world pictures have to fit: the tile, door and sprite entries of
// Sprites.json (and of a mod's ModData.json), read with the same key names
// and conversions the game uses, reduced to what drawing needs.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace assetgen::world {

struct TileEntry {
    std::string name;
    int index = 0;
    std::string image, checker, imageL, imageR;
    bool walls = false;
};

struct DoorEntry {
    std::string name;
    int index = 0;
    std::string texture, json;
    double width = 0, height = 0;  // half-extents in world units
    bool animates = false;
    std::vector<int> frames;
    double sludgeXL = 0, sludgeYL = 0, sludgeXR = 0, sludgeYR = 0;
};

struct SpriteEntry {
    int index = 0;
    std::string name, texture, json;
    bool animates = false, prop = false, isTree = false;
    std::vector<int> frames;
    double width = 0, height = 0;  // animated: half-extents; plain: full size
    double sludgeX = 0, sludgeY = 0;
    std::string placement = "1X1";
    std::string trait = "NORMAL_CITIZEN";
};

struct TraitEntry {
    std::string name;
    int index = 0;
    int iconOffset = 0;
};

struct WorldCatalogue {
    std::filesystem::path source;  // the file read
    std::vector<TileEntry> tiles;
    std::vector<DoorEntry> doors;
    std::vector<SpriteEntry> sprites;  // ascending Index, later entries replace earlier
    std::vector<TraitEntry> traits;    // ascending Index
    std::set<int> trees;
};

// Reads a catalogue file; throws std::runtime_error with the reader's text
// when it cannot be parsed.
WorldCatalogue ReadWorldCatalogue(const std::filesystem::path& file);

// Footprint of a PlacementType text in columns x rows (1 x 1 for unknown
// texts), and whether it leans on a wall: 'L' a RowWall behind it, 'R' the
// ColWalls on its right, 0 none.
struct Footprint {
    int cols = 1, rows = 1;
    char wall = 0;
};
Footprint FootprintOf(const std::string& placement);

}  // namespace assetgen::world
