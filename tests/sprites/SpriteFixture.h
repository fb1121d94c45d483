#pragma once
// A tiny catalogue and an empty world for the sprite tests: person types
// with every animation range, a trap type, and a reputation level whose
// spawn periods are switched off until a test sets them.
#include <gtest/gtest.h>

#include <memory>

#include "GridFixture.h"
#include "app/LoopState.h"
#include "app/View.h"
#include "data/DataCatalogue.h"
#include "haunting/EconomyState.h"
#include "sprites/Registries.h"
#include "sprites/SpriteLife.h"
#include "tutorial/TutorialState.h"

// Four frames for each of the eleven animations: animation a runs from 4a
// to 4a + 3; Scream is 32-35, Die 36-39, Idle 40-43.
inline std::vector<int> FullFrames() {
    std::vector<int> f;
    for (int i = 0; i < 12; ++i) f.push_back(4 * i);
    return f;
}

inline SpriteType& AddType(int index, TraitKind trait, bool prop = false, bool animates = false) {
    auto t = std::make_shared<SpriteType>();
    t->Index = index;
    t->Name = "Type" + std::to_string(index);
    t->Trait = trait;
    t->Prop = prop;
    t->Animates = animates || !prop;
    t->Frames = prop ? std::vector<int>{0, 4, 8} : FullFrames();
    t->Width = 8;
    t->Height = 16;
    Catalogue.SpriteTypes[index] = t;
    return *t;
}

// Type Indexes the fixture defines.
enum FixtureTypes : int {
    Citizen = 10,  // NORMAL_CITIZEN
    Goth = 11,     // GOTH, stands where it appeared
    Police = 12,   // POLICE, an errand visitor
    Trap = 20,     // an animated prop
    Chair = 21,    // a static prop
};

class SpriteWorld : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveAllSprites();
        ResetCatalogue();
        MakeEmptyGrid();
        SimClock = 1000;
        TutorialStep = 0;
        ReputationLevel = 0;
        Awareness = 0;
        Energy = 1000;
        GameWorld.PropValue = 0;
        AddType(Citizen, TraitKind::NormalCitizen);
        AddType(Goth, TraitKind::Goth);
        AddType(Police, TraitKind::Police);
        AddType(Trap, TraitKind::NormalCitizen, true, true);
        AddType(Chair, TraitKind::NormalCitizen, true, false);
        Catalogue.RepLevels[0] = RepLevel{};
        LookAway();
    }
    void TearDown() override { RemoveAllSprites(); }

    // The view far off the map: nothing is on screen.
    static void LookAway() {
        ViewHalfWidth = 100;
        ViewHalfHeight = 56.25;
        CameraZoom = 1;
        CameraX = -100000;
        CameraY = -100000;
    }
    // The view centred on a cell.
    static void LookAt(int cell) {
        WorldPoint p = CellCentreOf(cell);
        CameraX = -p.x;
        CameraY = -p.y;
    }

    static RepLevel& Level() { return Catalogue.RepLevels[0]; }

    // A house is only a list of cells and a bounding rectangle here.
    static void SetHouse(int minCol, int minRow, int maxCol, int maxRow) {
        GameWorld.HouseCells.clear();
        for (int r = minRow; r <= maxRow; ++r)
            for (int c = minCol; c <= maxCol; ++c) GameWorld.HouseCells.push_back(At(c, r));
        GameWorld.HouseBounds = {minCol, minRow, maxCol, maxRow};
    }

    static Sprite* Person(int cell, int type = Citizen) { return SpawnAtCell(cell, type); }
};
