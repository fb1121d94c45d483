#pragma once
// The process-wide data catalogue: every definition of the game, read from
// "Sprites.json" in the asset directory and from the active mods'
// "ModData.json". Definitions are keyed by the Index the data gives them;
// walking a map walks them in ascending Index.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/DoorType.h"
#include "data/PlayerTrait.h"
#include "data/RepLevel.h"
#include "data/SpriteType.h"
#include "data/TileType.h"
#include "data/TraitConstants.h"

// Records are shared: the base copies and the mod lists hold the same
// records as the maps, so a record replaced by a mod stays alive for the
// base copy that brings it back.
using SpriteTypeMap = std::map<int, std::shared_ptr<SpriteType>>;
using TileTypeMap = std::map<int, std::shared_ptr<TileType>>;
using DoorTypeMap = std::map<int, std::shared_ptr<DoorType>>;

struct DataCatalogue {
    SpriteTypeMap SpriteTypes;
    TileTypeMap TileTypes;
    // Slot i holds the tile type of Index i or nothing; one slot longer than
    // the largest Index.
    std::vector<std::shared_ptr<TileType>> TileTable;
    DoorTypeMap DoorTypes;
    std::vector<PlayerTrait> PlayerTraits;                 // addressed by Index
    std::map<int, RepLevel> RepLevels;                     // by level number
    std::map<std::string, std::string> TranslationMatrix;  // phrase key -> text
    std::set<std::string> Tooltips;
    std::set<int> TreeIndexes;
    TraitConstants Constants;

    // Taken once, when the first complete asset load ends.
    SpriteTypeMap BaseSpriteTypes;
    DoorTypeMap BaseDoorTypes;
    TileTypeMap BaseTileTypes;

    // Records read from mod files, in reading order.
    std::vector<std::shared_ptr<SpriteType>> ModSpriteTypes;
    std::vector<std::shared_ptr<TileType>> ModTileTypes;
    std::vector<std::shared_ptr<DoorType>> ModDoorTypes;

    bool AssetsLoaded = false;
    int ProgressCounter = 0;
    std::string Progress;
};

extern DataCatalogue Catalogue;

// Back to a program start: every table empty, every constant at its default.
void ResetCatalogue();

// ---- reading ----

// Empty path: the base "Sprites.json" from the asset directory, all nine
// sections. Otherwise exactly that file, read as a mod (its sprite, tile and
// door records are marked FromMod and listed). False when the file could not
// be parsed: then nothing of it is applied, the problem box has shown the
// reader's message and QuitRequested is set.
bool LoadCatalogue(const std::string& path = "");

// Applies only the small sections of the base file (Meta, TranslationMatrix,
// RepLevels, Tooltips, PlayerTraits, Trees); used when mods are reverted.
bool ReloadBaseSections();

// Parses catalogue text already in memory (tests, tools). fromMod and
// sourceFolder as for a mod file; fullSections false gives the reduced set of
// ReloadBaseSections. On a parse failure errorText holds the reader's text
// and nothing is applied.
bool ApplyCatalogueText(const std::string& text, bool fromMod, bool fullSections, std::string& errorText,
                        const std::string& sourceFolder = "");

// Puts the base copies of the sprite, tile and door maps back and forgets
// every record read from a mod file (mods being reverted). The small
// sections are restored by ReloadBaseSections.
void RestoreBaseTypes();

// Empties TileTable and fills it from TileTypes (Indexes 0 to
// MaxTileTableIndex; others are found through the map).
inline constexpr int MaxTileTableIndex = 65535;
void RebuildTileTable();

// Sets IsTree on exactly the sprite types listed in TreeIndexes.
void ApplyTreeFlags();

// ---- lookups (all answer nullptr for an Index that is not there) ----

SpriteType* FindSpriteType(int index);
TileType* FindTileType(int index);  // through TileTable
DoorType* FindDoorType(int index);
DoorType* FirstDoorType();  // smallest Index, the starting map's door
PlayerTrait* FindPlayerTrait(int index);
RepLevel* FindRepLevel(int level);
// The phrase text of a key, or nullptr when the key is not in the table.
const std::string* FindTranslation(const std::string& key);
// The tip at a position of the ordered Tooltips set; empty past the end.
std::string TooltipAt(size_t position);
bool IsTreeIndex(int index);

// ---- the asset loader ----

// One time-boxed step: loads pictures and atlas frames until a 60 Hz frame's
// worth of time is spent. True once everything is loaded (and at once when
// AssetsLoaded is set).
bool StepAssetLoading();

// Names the pictures the load will read to the ForeseePictures hook, once
// a load (the first step does it if nobody did before).
void ForeseeAssetLoading();

// "Loading Assets N of M", the line the loading screen shows.
std::string ProgressText();
