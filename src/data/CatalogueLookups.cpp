/*
 * Defines the global Catalogue, answers lookups in it and rebuilds its derived data: TileTable
 * from TileTypes, and the IsTree flags from TreeIndexes. Code that changes those sources must run
 * the matching rebuild afterwards, as ApplySections and RestoreBaseTypes do. The pointers handed
 * out stay owned by the catalogue.
 */
#include <iterator>

#include "data/DataCatalogue.h"

DataCatalogue Catalogue;

void ResetCatalogue() { Catalogue = DataCatalogue{}; }

void RebuildTileTable() {
    Catalogue.TileTable.clear();
    for (const auto& [index, tile] : Catalogue.TileTypes) {
        // A negative Index has no slot, and a wild one must not make the
        // table gigabytes long; FindTileType finds both through the map.
        if (index < 0 || index > MaxTileTableIndex) continue;
        // Slots skipped on the way stay null: Indexes 0 and 3 give four slots, with 1 and 2 empty.
        if (Catalogue.TileTable.size() < size_t(index) + 1) Catalogue.TileTable.resize(size_t(index) + 1);
        Catalogue.TileTable[size_t(index)] = tile;
    }
}

void ApplyTreeFlags() {
    // Flags are cleared first so that a type dropped from TreeIndexes loses its mark. A listed
    // Index without a sprite type is passed over.
    for (auto& [index, type] : Catalogue.SpriteTypes) type->IsTree = false;
    for (int index : Catalogue.TreeIndexes)
        if (SpriteType* type = FindSpriteType(index)) type->IsTree = true;
}

SpriteType* FindSpriteType(int index) {
    auto it = Catalogue.SpriteTypes.find(index);
    return it == Catalogue.SpriteTypes.end() ? nullptr : it->second.get();
}

TileType* FindTileType(int index) {
    if (index >= 0 && size_t(index) < Catalogue.TileTable.size()) return Catalogue.TileTable[size_t(index)].get();
    // Within the table's range a miss is final and the map is not searched, so a tile added to
    // TileTypes can't be found here until RebuildTileTable has run.
    if (index >= 0 && index <= MaxTileTableIndex) return nullptr;
    auto it = Catalogue.TileTypes.find(index);
    return it == Catalogue.TileTypes.end() ? nullptr : it->second.get();
}

DoorType* FindDoorType(int index) {
    auto it = Catalogue.DoorTypes.find(index);
    return it == Catalogue.DoorTypes.end() ? nullptr : it->second.get();
}

DoorType* FirstDoorType() { return Catalogue.DoorTypes.empty() ? nullptr : Catalogue.DoorTypes.begin()->second.get(); }

PlayerTrait* FindPlayerTrait(int index) {
    if (index < 0 || size_t(index) >= Catalogue.PlayerTraits.size()) return nullptr;
    // Points into a vector, so the pointer is dead once ApplyPlayerTraits clears the table.
    return &Catalogue.PlayerTraits[size_t(index)];
}

RepLevel* FindRepLevel(int level) {
    auto it = Catalogue.RepLevels.find(level);
    return it == Catalogue.RepLevels.end() ? nullptr : &it->second;
}

const std::string* FindTranslation(const std::string& key) {
    auto it = Catalogue.TranslationMatrix.find(key);
    return it == Catalogue.TranslationMatrix.end() ? nullptr : &it->second;
}

std::string TooltipAt(size_t position) {
    if (position >= Catalogue.Tooltips.size()) return {};
    auto it = Catalogue.Tooltips.begin();
    // Set iterators move one step at a time, so the cost grows with the position; the check above
    // keeps the walk inside the set.
    std::advance(it, position);
    return *it;
}

bool IsTreeIndex(int index) { return Catalogue.TreeIndexes.count(index) != 0; }
