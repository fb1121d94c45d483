/*
 * Gives every haunting test the same starting world and short helpers to change it. SetUp clears
 * the global state, fills the catalogue with types and leaves the camera looking away; a test then
 * builds with Room and Spawn, calls Look so that people are listed, runs the code and reads the
 * globals. Since that state is shared by the whole program, TearDown resets the world again, while
 * the catalogue is reset only by the next SetUp. Derived fixtures call this SetUp first and this
 * TearDown last.
 */
#pragma once
// A small world for the haunting tests: an empty 128 x 128 grid with the
// floor kinds 0-4, a handful of person types (one per trait a test needs,
// each with every animation range), a trap type, the ghost's type and one
// scare trait. The camera helpers put an area on screen, since traps,
// traits and auras only see the people the frame listed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/LoopState.h"
#include "app/View.h"
#include "data/DataCatalogue.h"
#include "haunting/Bulldozer.h"
#include "haunting/Economy.h"
#include "haunting/Ghost.h"
#include "platform/AchievementPoints.h"
#include "sprites/Registries.h"
#include "sprites/SpriteCells.h"
#include "sprites/SpriteLife.h"
#include "tutorial/TutorialState.h"
#include "ui/Messages.h"
#include "world/Reachability.h"
#include "world/Rooms.h"
#include "world/World.h"

// Cells are numbered row by row: At(103, 60) is 60 x 128 + 103 = 7783. The column is not checked,
// so At(128, 60) would be the first cell of row 61.
inline int At(int col, int row) { return row * GridSize + col; }

// Four frames for each of the eleven animations; Die is 36-39.
inline std::vector<int> PersonFrames() {
    std::vector<int> f;
    // Twelve entries for eleven animations: the last, 44, only marks where the eleventh ends.
    for (int i = 0; i < 12; ++i) f.push_back(4 * i);
    return f;
}

// An unscoped enum, so that the names pass directly as the int type indexes that Spawn, TypeOf and
// AddPerson take.
enum HauntTypes : int {
    Visitor = 1,  // NORMAL_CITIZEN, health 100, Default (1, 1, 1)
    Officer = 2,  // POLICE
    Priest = 3,   // EXORCIST
    Groom = 4,    // COUPLE
    Bride = 5,    // COUPLE
    Shambler = 6, // ZOMBIE
    Star = 7,     // VIVIAN
    Player = 8,   // GAMER
    Medic = 9,    // DOCTOR
    Blade = 10,   // NINJA
    Builder = 11, // RENOVATOR
    Hunter = 12,  // GHOSTHUNTER
    Fool = 13,    // IDIOT
    Press = 14,   // REPORTER
    TrapType = 301,
    Chair = 101,  // a static prop costing 100
};

class Haunt : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        ResetCatalogue();
        for (int i = 0; i <= 4; ++i) {
            auto t = std::make_shared<TileType>();
            t->Index = i;
            t->Walls = i >= 3;
            // Floors 3 and 4 are worth 5 and 10 a cell and 0 to 2 nothing; the house values in the
            // tests rest on these numbers.
            t->EnergyRequired = i >= 3 ? 5 * (i - 2) : 0;
            Catalogue.TileTypes[i] = t;
        }
        RebuildTileTable();

        AddPerson(Visitor, TraitKind::NormalCitizen);
        AddPerson(Officer, TraitKind::Police);
        AddPerson(Priest, TraitKind::Exorcist);
        AddPerson(Groom, TraitKind::Couple);
        AddPerson(Bride, TraitKind::Couple);
        AddPerson(Shambler, TraitKind::Zombie);
        AddPerson(Star, TraitKind::Vivian);
        AddPerson(Player, TraitKind::Gamer);
        AddPerson(Medic, TraitKind::Doctor);
        AddPerson(Blade, TraitKind::Ninja);
        AddPerson(Builder, TraitKind::Renovator);
        AddPerson(Hunter, TraitKind::GhostHunter);
        AddPerson(Fool, TraitKind::Idiot);
        AddPerson(Press, TraitKind::Reporter);

        auto trap = std::make_shared<SpriteType>();
        trap->Index = TrapType;
        trap->Prop = true;
        trap->Animates = true;
        trap->Frames = {0, 4, 8};
        trap->PlacementType = Place1X1;
        trap->Cost = 150;
        // An ordinary visitor loses 20 health to this trap and brings 10 energy and 2 awareness.
        SetModifiers(*trap, {{"Default", 10, 20, 2}});
        Catalogue.SpriteTypes[TrapType] = trap;

        auto chair = std::make_shared<SpriteType>();
        chair->Index = Chair;
        chair->Prop = true;
        chair->PlacementType = Place1X1;
        chair->Cost = 100;
        Catalogue.SpriteTypes[Chair] = chair;

        auto ghost = std::make_shared<SpriteType>();
        ghost->Index = GhostTypeIndex;
        ghost->Animates = true;
        // Animations 0-3 have four frames each and 4-9 have six; 52 only closes the last range.
        ghost->Frames = {0, 4, 8, 12, 16, 22, 28, 34, 40, 46, 52};
        Catalogue.SpriteTypes[GhostTypeIndex] = ghost;

        auto dozer = std::make_shared<SpriteType>();
        dozer->Index = BulldozerTypeIndex;
        dozer->Animates = true;
        dozer->Frames = {0, 1, 2, 3};
        Catalogue.SpriteTypes[BulldozerTypeIndex] = dozer;

        PlayerTrait boo;
        boo.Name = "Boo";
        boo.EnergyReq = 10;
        boo.Radius = 2;
        boo.Reload = 180;
        boo.ScareModifiers = {{"Default", {"Default", 6, 8, 1.5}}};
        boo.ScareModifiersByScare = OrderByScare(boo.ScareModifiers);
        Catalogue.PlayerTraits = {boo};

        Catalogue.RepLevels[0] = RepLevel{};
        ApplyViewExtents(1280, 720);
        CameraZoom = 1.0;
        // Starts with nobody listed, so a trait reaches no one until the test calls Look.
        LookAway();
    }

    void TearDown() override { ResetWorld(); }

    static void ResetWorld() {
        // Sprites go while the grid they stand on still exists, since cells point to them through
        // PropSprite.
        RemoveAllSprites();
        RemoveAllBulldozers();
        Ghost.reset();
        ClearMessages();
        GameWorld.Width = GridSize;
        GameWorld.Height = GridSize;
        GameWorld.Cells.assign(static_cast<size_t>(GridSize * GridSize), Cell{});
        GameWorld.HouseCells.clear();
        GameWorld.HouseBounds = HouseBoundsRect{};
        GameWorld.PropValue = 0;
        GameWorld.HouseValue = 0;
        SimClock = 1000;
        TutorialStep = 0;
        ReputationLevel = 0;
        Energy = 1000;
        Awareness = 0;
        GameLost = false;
        ScareCount = 0;
        // With the clock at 1000 the free 1800 sub-steps are still running, so a test of the costs
        // has to set its own times.
        GraceStart = 0;
        DrainPerStep = 0;
    }

    // Replaces all of the type's modifiers. The ordered list is derived from the map and must be
    // rebuilt with it, or matching would go on trying the old ones; of two entries with one name
    // the later wins.
    static void SetModifiers(SpriteType& t, const std::vector<ScareModifier>& mods) {
        t.ScareModifiers.clear();
        for (const ScareModifier& m : mods) t.ScareModifiers[m.Name] = m;
        t.ScareModifiersByScare = OrderByScare(t.ScareModifiers);
    }

    // Sets no modifiers, so a person keeps those a new SpriteType has, which leave a scare's
    // numbers as they are.
    static SpriteType& AddPerson(int index, TraitKind trait) {
        auto t = std::make_shared<SpriteType>();
        t->Index = index;
        t->Name = "Person" + std::to_string(index);
        t->Trait = trait;
        t->Animates = true;
        t->Frames = PersonFrames();
        t->Width = 6;
        t->Height = 9;
        t->Health = 100;
        Catalogue.SpriteTypes[index] = t;
        return *t;
    }

    // Gives the shared type, so a change affects every sprite of that type until the next SetUp.
    // The index must be one that SetUp registered, as the pointer is dereferenced unchecked.
    static SpriteType& TypeOf(int index) { return *Catalogue.SpriteTypes[index]; }

    static void LookAway() {
        CameraX = -100000;
        CameraY = -100000;
        RefreshAllSprites();
    }
    // Centres the view on a cell and lists who stands where.
    static void Look(int cell) {
        const WorldPoint p = CellCentreOf(cell);
        // The camera holds negated world coordinates: a cell centre at x 510 needs CameraX -510.
        CameraX = -p.x;
        CameraY = -p.y;
        // The lists are a snapshot; whoever is spawned or moved later is listed in the new place
        // only after another Look.
        RefreshAllSprites();
    }

    // A walled room of floor 4 with its cells, value and reachability.
    static void Room(int c0, int r0, int c1, int r1, int tile = 4) {
        // Both corners belong to the room, so columns 100-106 make seven. It has no way in yet: a
        // test that needs one clears a wall and runs UpdateReachability again.
        PlaceRoom(c0, r0, c1, r1, tile);
        UpdateReachability();
    }

    // Tests do not delete the sprite; the pointer is good until RemoveSprite or RemoveAllSprites.
    static Sprite* Spawn(int cell, int type = Visitor) { return SpawnAtCell(cell, type); }

    static std::string LastMessage() {
        // There may be no current message, which then reads as empty text.
        const OverlayMessage* m = CurrentMessage();
        return m != nullptr ? m->text : std::string();
    }
};
