#pragma once
// The game's own catalogue (content/Sprites.json, no pictures) and a fresh
// starting world on it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "data/DataCatalogue.h"
#include "sprites/Registries.h"
#include "world/Doors.h"
#include "world/World.h"

inline void LoadContentWorld() {
    std::ifstream in(std::string(WRAITHLY_SOURCE_DIR) + "/content/Sprites.json");
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    RemoveAllSprites();
    ResetCatalogue();
    std::string error;
    ASSERT_TRUE(ApplyCatalogueText(text.str(), false, true, error)) << error;
    ApplyTreeFlags();
    RebuildTileTable();
    NewWorld();
}

// The first person type of the catalogue with all twelve frame entries.
inline const SpriteType* FirstPersonType() {
    for (const auto& entry : Catalogue.SpriteTypes)
        if (entry.first > 0 && !entry.second->Prop && entry.second->Frames.size() >= 12) return entry.second.get();
    return nullptr;
}
