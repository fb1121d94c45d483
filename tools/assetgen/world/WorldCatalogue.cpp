/*
 * Parses a catalogue JSON file into the plain structs the picture makers work from.
 * ReadWorldCatalogue hands each tile, door and sprite object to a small reader that matches keys
 * one by one; keys without a branch are skipped and absent keys leave the struct's default.
 * Results gather in maps keyed by index, then are copied out as ordered lists. FootprintOf stands
 * apart from the parsing and turns a placement text into cells.
 */
#include "world/WorldCatalogue.h"

#include <algorithm>
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace assetgen::world {

namespace pt = boost::property_tree;

namespace {

// The property tree holds scalars as text, so numbers are converted here: "12" gives 12, "2.7"
// gives 2, and text with no leading number gives 0 without an error.
int ToInt(const pt::ptree& v) { return std::atoi(v.data().c_str()); }
double ToReal(const pt::ptree& v) { return std::atof(v.data().c_str()); }
// Just the exact text "true" counts, which is how a JSON true is stored; "True" or "1" reads as
// false.
bool ToBool(const pt::ptree& v) { return v.data() == "true"; }

// Array items are children with empty keys, so only their values are used. A scalar has no
// children and gives an empty list.
std::vector<int> ToIntList(const pt::ptree& v) {
    std::vector<int> out;
    for (auto& [key, item] : v) out.push_back(ToInt(item));
    return out;
}

TileEntry ReadTile(const pt::ptree& m) {
    TileEntry t;
    for (auto& [key, v] : m) {
        if (key == "Name")
            t.name = v.data();
        else if (key == "Index")
            t.index = ToInt(v);
        else if (key == "Image")
            t.image = v.data();
        else if (key == "Checker")
            t.checker = v.data();
        else if (key == "ImageL")
            t.imageL = v.data();
        else if (key == "ImageR")
            t.imageR = v.data();
        else if (key == "Walls")
            t.walls = ToBool(v);
    }
    return t;
}

DoorEntry ReadDoor(const pt::ptree& m) {
    DoorEntry d;
    for (auto& [key, v] : m) {
        if (key == "Name")
            d.name = v.data();
        else if (key == "Index")
            d.index = ToInt(v);
        else if (key == "TextureName")
            d.texture = v.data();
        else if (key == "JsonName")
            d.json = v.data();
        else if (key == "Width")
            d.width = ToReal(v);
        else if (key == "Height")
            d.height = ToReal(v);
        else if (key == "Animates")
            d.animates = ToBool(v);
        else if (key == "Frames") {
            // The tree keeps repeated keys as separate children, and a door's lists are joined:
            // [0, 4] followed by [8] gives 0, 4, 8. In ReadSprite a second list replaces the
            // first.
            auto more = ToIntList(v);
            d.frames.insert(d.frames.end(), more.begin(), more.end());
        } else if (key == "SludgeX_L")
            d.sludgeXL = ToReal(v);
        else if (key == "SludgeY_L")
            d.sludgeYL = ToReal(v);
        else if (key == "SludgeX_R")
            d.sludgeXR = ToReal(v);
        else if (key == "SludgeY_R")
            d.sludgeYR = ToReal(v);
    }
    return d;
}

SpriteEntry ReadSprite(const pt::ptree& m) {
    SpriteEntry s;
    for (auto& [key, v] : m) {
        if (key == "Index")
            s.index = ToInt(v);
        else if (key == "Name")
            s.name = v.data();
        else if (key == "TextureName")
            s.texture = v.data();
        else if (key == "JsonName")
            s.json = v.data();
        else if (key == "Animates")
            s.animates = ToBool(v);
        else if (key == "Frames")
            s.frames = ToIntList(v);
        else if (key == "Width")
            s.width = ToReal(v);
        else if (key == "Height")
            s.height = ToReal(v);
        else if (key == "SludgeX")
            s.sludgeX = ToReal(v);
        else if (key == "SludgeY")
            s.sludgeY = ToReal(v);
        else if (key == "Prop")
            s.prop = ToBool(v);
        else if (key == "PlacementType")
            s.placement = v.data();
        else if (key == "Trait")
            s.trait = v.data();
    }
    return s;
}

}  // namespace

WorldCatalogue ReadWorldCatalogue(const std::filesystem::path& file) {
    pt::ptree root;
    try {
        // A file that cannot be opened raises the same parser error as bad JSON, so both reach the
        // caller as one kind of exception.
        pt::read_json(file.string(), root);
    } catch (const pt::json_parser_error& e) {
        throw std::runtime_error(std::string("cannot read ") + file.string() + ": " + e.what());
    }
    WorldCatalogue c;
    c.source = file;
    // An entry without an Index key keeps 0, so it competes with any other entry at 0 and the
    // later one stands.
    std::map<int, TileEntry> tiles;
    std::map<int, DoorEntry> doors;
    std::map<int, SpriteEntry> sprites;
    std::map<int, TraitEntry> traits;
    // A section missing from the file just leaves its list empty, so a catalogue may hold only
    // some of them.
    if (auto sec = root.get_child_optional("Tiles"))
        for (auto& [k, m] : *sec) {
            TileEntry t = ReadTile(m);
            tiles[t.index] = t;
        }
    if (auto sec = root.get_child_optional("Doors"))
        for (auto& [k, m] : *sec) {
            DoorEntry d = ReadDoor(m);
            doors[d.index] = d;
        }
    if (auto sec = root.get_child_optional("Sprites"))
        for (auto& [k, m] : *sec) {
            SpriteEntry s = ReadSprite(m);
            sprites[s.index] = s;
        }
    if (auto sec = root.get_child_optional("PlayerTraits"))
        for (auto& [k, m] : *sec) {
            // A negative trait Index is raised to 0, so -3 and 0 share one slot. Sprite indices
            // keep their sign, which the planner needs for its -1 and -2 cases.
            TraitEntry t;
            for (auto& [key, v] : m) {
                if (key == "Name")
                    t.name = v.data();
                else if (key == "Index")
                    t.index = std::max(0, ToInt(v));
                else if (key == "IconOffset")
                    t.iconOffset = ToInt(v);
            }
            traits[t.index] = t;
        }
    if (auto sec = root.get_child_optional("Trees"))
        for (auto& [k, v] : *sec) c.trees.insert(ToInt(v));
    for (auto& [i, t] : tiles) c.tiles.push_back(t);
    for (auto& [i, d] : doors) c.doors.push_back(d);
    for (auto& [i, s] : sprites) {
        c.sprites.push_back(s);
        // Marked only after every section is read, so Trees may come before or after Sprites in
        // the file.
        c.sprites.back().isTree = c.trees.count(i) > 0;
    }
    for (auto& [i, t] : traits) c.traits.push_back(t);
    return c;
}

// The size in the text is not always columns first: "3X2U" is 3 columns by 2 rows, while "3X2L" is
// 2 columns by 3 rows. Matching is exact, including case.
Footprint FootprintOf(const std::string& p) {
    static const std::map<std::string, Footprint> table = {
        {"1X1", {1, 1, 0}},  {"1X1LW", {1, 1, 'L'}},     {"2X2", {2, 2, 0}},  {"3X3", {3, 3, 0}},
        {"3X2L", {2, 3, 0}}, {"2X1U", {2, 1, 0}},        {"2X1L", {1, 2, 0}}, {"2X1UW", {2, 1, 'L'}},
        {"3X1L", {1, 3, 0}}, {"3X1LWallR", {1, 3, 'R'}}, {"3X2U", {3, 2, 0}}, {"6X3L", {3, 6, 0}},
        {"2X8", {2, 8, 0}},
    };
    auto it = table.find(p);
    return it == table.end() ? Footprint{} : it->second;
}

}  // namespace assetgen::world
