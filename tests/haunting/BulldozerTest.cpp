/*
 * Drives the bulldozer through a small house and checks what it does to the map, the people and
 * the house's figures. BuildHouse makes the room and then narrows GameWorld.HouseCells to one
 * cell, which leaves SendBulldozer a single row to choose. The tests call BulldozerStep by hand
 * and move SimClock themselves where timing matters, then read the result from the grid, the
 * sprites and the global registries. The last test goes through SpawnSchedule instead and looks
 * only at who turns up for a given Awareness.
 */
#include "HauntFixture.h"
#include "sprites/Fear.h"
#include "sprites/Spawning.h"
#include "world/Props.h"

namespace {

class Dozer : public Haunt {
protected:
    // A room of floor 4 at columns 100-106, rows 58-64, entered from the top,
    // with a chair in it; the bulldozer is told to come along row 60.
    void BuildHouse() {
        Room(100, 58, 106, 64);
        // Room has already run its reachability pass with all four sides closed, so the pass has
        // to be repeated once this wall is gone.
        CellRef(At(103, 58)).RowWall = 0;
        UpdateReachability();
        chair = PlaceProp(At(104, 60), &TypeOf(Chair));
        ASSERT_NE(chair, nullptr);
        UpdateReachability();
        // Must come after the last UpdateReachability, which fills HouseCells itself and would put
        // the other rows back.
        GameWorld.HouseCells = {At(103, 60)};
    }
    Sprite* chair = nullptr;

    // Needs at least one bulldozer, since begin() is dereferenced directly.
    static Sprite& TheBulldozer() { return *Bulldozers.begin()->second.sprite; }
    static int Column() {
        const GridPos p = CellAt(TheBulldozer().position.x, TheBulldozer().position.y);
        return p.col;
    }
};

TEST_F(Dozer, ItSetsOutFromTheEastEdgeOnAHouseRow) {
    BuildHouse();
    SendBulldozer();
    ASSERT_EQ(Bulldozers.size(), 1u);
    const BulldozerEntry& entry = Bulldozers.begin()->second;
    EXPECT_EQ(entry.lastCellKey, -1);
    EXPECT_EQ(entry.sprite->typeIndex, BulldozerTypeIndex);
    EXPECT_EQ(AllSprites.count(entry.sprite->id), 0u) << "a bulldozer is in no sprite registry";
    // The last column is 127, so column 128 is just outside the map.
    const WorldPoint centre = CellCentre(128, 60);
    EXPECT_NEAR(entry.sprite->position.x, centre.x, 1e-9);
    EXPECT_NEAR(entry.sprite->position.y, centre.y, 1e-9);
}

TEST_F(Dozer, ItFlattensItsWayIntoRubbleStartlesPeopleAndLeavesPastTheEdge) {
    BuildHouse();
    Sprite* ahead = Spawn(At(98, 60));
    Sprite* dead = Spawn(At(97, 61));
    Kill(*dead);
    SendBulldozer();
    const int id = Bulldozers.begin()->first;

    // A column every 60 sub-steps.
    for (int i = 0; i < 60; ++i) BulldozerStep();
    EXPECT_EQ(Column(), 127);

    int startledAt = -1;
    // The clock limit ends the loop if the bulldozer never leaves. Some 129 columns at 60
    // sub-steps each take about 7,700, far below it.
    while (!Bulldozers.empty() && SimClock < 100000) {
        SimClock += 1;
        Look(At(100, 60));
        BulldozerStep();
        if (startledAt < 0 && ahead->running) {
            startledAt = SimClock;
            EXPECT_TRUE(EventWithin(*ahead, EventStartled, 1));
            EXPECT_LE(Column(), 98 + 5);
            // Running from the east: toward column 0.
            EXPECT_EQ(ahead->path.front().cell % GridSize, 0);
        }
    }
    EXPECT_TRUE(Bulldozers.empty());
    EXPECT_EQ(Bulldozers.count(id), 0u);
    EXPECT_GT(startledAt, 0);
    EXPECT_EQ(dead->animation, SpriteDie);
    EXPECT_FALSE(dead->running);

    // Its 2 x 2 blade left rubble along the row, through the house.
    for (int col : {0, 50, 99, 100, 103, 106, 127}) {
        EXPECT_EQ(CellRef(At(col, 60)).Tile, RubbleTile) << col;
        EXPECT_EQ(CellRef(At(col, 61)).Tile, RubbleTile) << col;
    }
    // Row 63 is inside the house but outside the blade's rows 60 and 61, so its floor stays.
    EXPECT_EQ(CellRef(At(103, 63)).Tile, 4);

    // What it left is what a fresh look at the whole map finds: the ways in,
    // the house's cells and its values (the woods were flattened without
    // the whole-map pass).
    std::vector<uint8_t> reachable;
    // These copies have to be taken before UpdateReachability below overwrites the values.
    for (const Cell& c : GameWorld.Cells) reachable.push_back(c.Reachable);
    const std::vector<int> houseCells = GameWorld.HouseCells;
    const int houseValue = GameWorld.HouseValue;
    const double propValue = GameWorld.PropValue;
    UpdateReachability();
    for (size_t i = 0; i < reachable.size(); ++i) ASSERT_EQ(reachable[i], GameWorld.Cells[i].Reachable) << i;
    EXPECT_EQ(houseCells, GameWorld.HouseCells);
    EXPECT_EQ(houseValue, GameWorld.HouseValue);
    EXPECT_DOUBLE_EQ(propValue, GameWorld.PropValue);
    EXPECT_EQ(CellRef(At(30, 60)).Reachable, 1);
    EXPECT_EQ(StaticProps.size(), 0u) << "the chair was in its way";
    EXPECT_EQ(CellRef(At(104, 60)).PropSprite, nullptr);
    // The untouched room was worth 49 cells at 10 each, 490.
    EXPECT_LT(GameWorld.HouseValue, 49 * 10);
}

TEST_F(Dozer, AStartledPersonIsLeftAloneForFiveSeconds) {
    BuildHouse();
    Sprite* p = Spawn(At(90, 60));
    SendBulldozer();
    Sprite& b = TheBulldozer();
    b.position = CellCentre(92, 60);
    Look(At(90, 60));
    BulldozerStep();
    ASSERT_TRUE(p->running);
    // Ends the flight by hand, so that a second startle would show as running turning true again.
    p->running = false;
    p->path.clear();
    // With the step after the loop this makes 300 sub-steps, five seconds at 60 a second. The
    // bulldozer moves only about five columns meanwhile, from 92 to 87, and stays near the person
    // at 90.
    for (int i = 0; i < 299; ++i) {
        SimClock += 1;
        BulldozerStep();
    }
    EXPECT_FALSE(p->running);
    SimClock += 1;
    Look(At(90, 60));
    BulldozerStep();
    EXPECT_TRUE(p->running);
}

TEST_F(Dozer, AuthoritiesComeAboveThePropValueAndTheBulldozerAboveTwiceIt) {
    BuildHouse();
    RepLevel& level = Catalogue.RepLevels[0];
    level.NumberAuthorities = 10;
    level.Authorities = {{1.0f, Officer}};
    GameWorld.PropValue = 50;
    struct Case {
        double awareness;
        bool authority;
        bool bulldozer;
    };
    // With PropValue 50 the limits are 50 and 100, and both are strict: 50.0 brings nobody and
    // 100.0 still no bulldozer.
    const Case cases[] = {{50.0, false, false}, {50.5, true, false}, {100.0, true, false}, {100.5, true, true}};
    for (const Case& c : cases) {
        RemoveAllSprites();
        RemoveAllBulldozers();
        Awareness = c.awareness;
        // Ten calls still give one bulldozer at most, so another is not sent while one is out.
        for (int i = 0; i < 10; ++i) SpawnSchedule();
        EXPECT_EQ(!People.empty(), c.authority) << c.awareness;
        EXPECT_EQ(Bulldozers.size(), c.bulldozer ? 1u : 0u) << c.awareness;
    }
}

}  // namespace
