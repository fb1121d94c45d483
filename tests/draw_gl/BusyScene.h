#pragma once
// The busiest house the tests know: 64 rooms of 5 x 5 with doors, a dozen
// traps, forty props and 150 visitors, seen at zoom 2 from its middle.
// Used to measure the frame rate and to look at the display over a crowd.
#include <gtest/gtest.h>

#include <vector>

#include "WorldScene.h"
#include "data/DataCatalogue.h"
#include "haunting/EconomyState.h"
#include "world/Props.h"
#include "world/Reachability.h"
#include "world/Rooms.h"

namespace busy {

// The person types a visitor may be, hostile or not.
inline std::vector<int> PersonTypes() {
    std::vector<int> out;
    for (const auto& entry : Catalogue.SpriteTypes)
        if (entry.first > 0 && !entry.second->Prop && entry.second->Frames.size() >= 12) out.push_back(entry.first);
    return out;
}

inline std::vector<SpriteType*> PropTypes(bool traps) {
    std::vector<SpriteType*> out;
    for (const auto& entry : Catalogue.SpriteTypes) {
        SpriteType& t = *entry.second;
        if (!t.Prop || t.IsTree || entry.first <= 0) continue;
        if (t.Animates == traps) out.push_back(&t);
    }
    return out;
}

// The house's first column and row.
constexpr int HouseColumn = 40, HouseRow = 30;

inline void BuildBusyHouse() {
    Energy = 1e9;
    // A 40 x 40 house of 64 rooms of 5 x 5, neighbours in different floors
    // so that walls stand between them, each with a door on its left and
    // top walls.
    const int c0 = HouseColumn, r0 = HouseRow;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            const int tile = 3 + (i + 2 * j) % 7;
            PlaceRoom(c0 + 5 * i, r0 + 5 * j, c0 + 5 * i + 4, r0 + 5 * j + 4, tile);
        }
    SelectDoorType(FirstDoorType()->Index);
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            PlaceDoor(scene::CellIndex(c0 + 5 * i, r0 + 5 * j + 2), true);
            PlaceDoor(scene::CellIndex(c0 + 5 * i + 2, r0 + 5 * j), true);
        }
    UpdateReachability();

    const std::vector<SpriteType*> traps = PropTypes(true), props = PropTypes(false);
    ASSERT_FALSE(traps.empty());
    ASSERT_FALSE(props.empty());
    int trapCount = 0, propCount = 0;
    for (int k = 0; k < 64 && trapCount < 12; k += 5) {
        const int col = c0 + 5 * (k % 8) + 2, row = r0 + 5 * (k / 8) + 2;
        if (PlaceProp(scene::CellIndex(col, row), traps[size_t(k) % traps.size()]) != nullptr) ++trapCount;
    }
    for (int k = 0; k < 64 * 4 && propCount < 40; ++k) {
        const int room = (k * 3) % 64;
        const int col = c0 + 5 * (room % 8) + 1 + (k % 3), row = r0 + 5 * (room / 8) + 1 + (k / 64);
        if (PlaceProp(scene::CellIndex(col, row), props[size_t(k) % props.size()]) != nullptr) ++propCount;
    }
    UpdateReachability();
    ASSERT_EQ(trapCount, 12);
    ASSERT_EQ(propCount, 40);

    const std::vector<int> types = PersonTypes();
    int placed = 0;
    for (int i = 0; placed < 150 && i < 4000; ++i) {
        const int col = c0 + (i * 7) % 40, row = r0 + (i * 13) % 40;
        const int cell = scene::CellIndex(col, row);
        if (CellHasSprites(cell)) continue;
        if (SpawnAtCell(cell, types[size_t(i) % types.size()]) != nullptr) ++placed;
    }
    ASSERT_EQ(placed, 150);
    scene::LookAt(CellCentre(c0 + 20, r0 + 20), 2.0);
    scene::Save(scene::Render(), "busy_house_zoom2");
}
}  // namespace busy
