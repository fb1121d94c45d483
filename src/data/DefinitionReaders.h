#pragma once
// The readers of one catalogue member each. They start from the record's
// defaults, walk the member's keys in document order (a key given twice
// takes its last value, unknown keys are ignored) and store the record into
// the catalogue.
#include <string>

#include "data/JsonValues.h"

struct SpriteType;
struct TileType;
struct DoorType;
struct PlayerTrait;
struct RepLevel;

// Where a record came from: a mod file (and its folder) or the base file.
struct RecordSource {
    bool FromMod = false;
    std::string Folder;
};

// The record a member describes, without storing it anywhere.
TileType ParseTileType(const JsonTree& member);
DoorType ParseDoorType(const JsonTree& member);
SpriteType ParseSpriteType(const JsonTree& member);
PlayerTrait ParsePlayerTrait(const JsonTree& member);
RepLevel ParseRepLevel(const std::string& memberName, const JsonTree& member);

// Parse and store.
void ReadTileType(const JsonTree& member, const RecordSource& source);
void ReadDoorType(const JsonTree& member, const RecordSource& source);
void ReadSpriteType(const JsonTree& member, const RecordSource& source);
void ReadPlayerTrait(const JsonTree& member, const RecordSource& source = {});
void ReadRepLevel(const std::string& memberName, const JsonTree& member);

// A player trait's position in the table. Positions above this are refused,
// so a stray Index cannot grow the table without bound.
inline constexpr int MaxPlayerTraitIndex = 1023;

// Sounds go to the sound store through the hooks of AssetLoader.h.
void CatalogueAddSound(const std::string& event, const std::string& file, int owner);
// The same for a sound named in a record's data: a mod's name is looked up
// in its folder and refused when it would lead outside (ResolveRecordSound).
void CatalogueAddRecordSound(const std::string& event, const std::string& file, int owner, const RecordSource& source);
void CatalogueFreeSounds(int owner);
