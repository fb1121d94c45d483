#include <algorithm>

#include "HauntFixture.h"
#include "audio/Sound.h"
#include "platform/CrashComment.h"
#include "haunting/Placement.h"
#include "haunting/Traps.h"
#include "world/Props.h"
#include "sprites/SpriteUpdate.h"

namespace {

class Traps : public Haunt {
protected:
    // The placement click on a cell with the trap type chosen.
    static int Click(int cell, int type = TrapType) {
        SelectedSpriteType = type;
        const WorldPoint p = CellCentreOf(cell);
        return PlaceSelected(PointerRelease, p.x, p.y);
    }
    static Sprite* TrapAt(int cell) { return PlaceProp(cell, &TypeOf(TrapType)); }
};

TEST_F(Traps, RoomSizeDecidesPlacementAndTheRoomCheckDecidesWhetherItWorks) {
    struct Case {
        int width, height;
        int placed;         // the click's outcome
        bool disabledLater; // after the first room check
    };
    const Case cases[] = {
        {7, 7, PlacePlaced, false},
        {5, 4, PlacePlaced, true},  // wide enough to place, too small to work
        {4, 4, MsgRoomWrongSized, false},
    };
    for (const Case& c : cases) {
        ResetWorld();
        Room(20, 20, 20 + c.width - 1, 20 + c.height - 1);
        Energy = 1000;
        EXPECT_EQ(Click(At(21, 21)), c.placed) << c.width << "x" << c.height;
        if (c.placed != PlacePlaced) {
            EXPECT_TRUE(AnimatedProps.empty());
            EXPECT_DOUBLE_EQ(Energy, 1000.0);
            EXPECT_NE(LastMessage().find("ROOM_WRONG_SIZED"), std::string::npos) << LastMessage();
            continue;
        }
        EXPECT_DOUBLE_EQ(Energy, 850.0);
        ASSERT_EQ(AnimatedProps.size(), 1u);
        Sprite& trap = *AnimatedProps.begin()->second;
        EXPECT_FALSE(TrapDisabled(trap));
        // The sprite step runs the check when created + clock is a multiple of 300.
        SimClock += 1;
        while ((trap.createdClock + SimClock) % TrapRoomCheckPeriod != 0) {
            SpriteStep();
            EXPECT_FALSE(TrapDisabled(trap)) << "checked off its phase";
            SimClock += 1;
        }
        SpriteStep();
        EXPECT_EQ(TrapDisabled(trap), c.disabledLater) << c.width << "x" << c.height;
    }
}

TEST_F(Traps, PlacementRefusalsLeaveEverythingAsItWas) {
    Room(20, 20, 26, 26);
    Room(30, 20, 36, 26);
    TrapAt(At(23, 23));
    LookAway();  // the first trap is off screen: it still counts
    struct Case {
        const char* what;
        int cell;
        double energy;
        int outcome;
    };
    const Case cases[] = {
        {"a second trap in the room", At(25, 25), 1000, MsgAlreadyATrapInRoom},
        {"outside the house", At(40, 40), 1000, MsgNotInside},
        {"on the first trap", At(23, 23), 1000, MsgSpaceOccupied},
        {"one short of the price", At(33, 23), 149, MsgNotEnoughEnergy},
        {"exactly the price", At(33, 23), 150, PlacePlaced},
    };
    for (const Case& c : cases) {
        Energy = c.energy;
        const size_t traps = AnimatedProps.size();
        EXPECT_EQ(Click(c.cell), c.outcome) << c.what;
        if (c.outcome == PlacePlaced) {
            EXPECT_EQ(AnimatedProps.size(), traps + 1) << c.what;
            EXPECT_DOUBLE_EQ(Energy, 0.0) << c.what;
        } else {
            EXPECT_EQ(AnimatedProps.size(), traps) << c.what;
            EXPECT_DOUBLE_EQ(Energy, c.energy) << c.what;
        }
    }

    // Released off the grid: a trap does not fit there and says so; a
    // person is simply not set down.
    Energy = 1000;
    const WorldPoint offGrid{0.0, -200.0};
    SelectedSpriteType = TrapType;
    EXPECT_EQ(PlaceSelected(PointerRelease, offGrid.x, offGrid.y), MsgSpaceOccupied);
    const size_t people = People.size();
    SelectedSpriteType = Visitor;
    EXPECT_EQ(PlaceSelected(PointerRelease, offGrid.x, offGrid.y), PlaceNothing);
    EXPECT_EQ(People.size(), people);
    EXPECT_DOUBLE_EQ(Energy, 1000.0);
}

TEST_F(Traps, PersonsArePlacedOnlyOnEmptyCells) {
    Spawn(At(50, 50));
    Look(At(50, 50));
    Energy = 1000;
    TypeOf(Visitor).Cost = 40;
    EXPECT_EQ(Click(At(51, 50), Visitor), PlacePlaced);
    EXPECT_DOUBLE_EQ(Energy, 960.0);
    Look(At(50, 50));
    EXPECT_EQ(Click(At(51, 50), Visitor), PlaceNothing) << "a click on a person shows its mood";
    EXPECT_EQ(People.size(), 2u);
    SelectedSpriteType = 0;
    EXPECT_EQ(Click(At(52, 52), 0), PlaceNothing);
}

TEST_F(Traps, ContactCellsFollowTheWallsAroundTheFootprint) {
    // In the open: the ring of eight, sides first, then the corners.
    Sprite* open = TrapAt(At(50, 50));
    const std::vector<int> ring = {At(50, 49), At(50, 51), At(49, 50), At(51, 50),
                                   At(51, 51), At(49, 51), At(51, 49), At(49, 49)};
    EXPECT_EQ(ContactCells(*open), ring);

    // In a room's top-left corner the walls close the top and the left
    // sides; a corner counts as open when either edge next to it is, so the
    // three corners beyond the walls' ends stay in contact.
    Room(20, 20, 26, 26);
    const WorldPoint c = CellCentreOf(At(20, 20));
    Sprite* corner = PlaceAnimatedProp(TrapType, c.x, c.y);
    const std::vector<int> inside = {At(20, 21), At(21, 20), At(21, 21), At(19, 21), At(21, 19), At(19, 19)};
    EXPECT_EQ(ContactCells(*corner), inside);

    // At the map's edge nothing outside the grid is listed.
    Sprite* edge = PlaceAnimatedProp(TrapType, 0.0, 0.0);
    for (int cell : ContactCells(*edge)) EXPECT_TRUE(IsCellIndex(cell));
    EXPECT_EQ(ContactCells(*edge).size(), 3u);

    // A 2 x 1 piece watches ten cells.
    auto wide = std::make_shared<SpriteType>(TypeOf(TrapType));
    wide->Index = 302;
    wide->PlacementType = Place2X1U;
    Catalogue.SpriteTypes[302] = wide;
    Sprite* twoByOne = PlaceProp(At(60, 60), wide.get());
    ASSERT_NE(twoByOne, nullptr);
    EXPECT_EQ(ContactCells(*twoByOne).size(), 10u);
}

TEST_F(Traps, OneFiringScaresEveryoneInContactOnceAndThenReloads) {
    Sprite* trap = TrapAt(At(50, 50));
    Sprite* a = Spawn(At(50, 51));
    Sprite* b = Spawn(At(51, 50));
    Sprite* c = Spawn(At(53, 53));
    AddToSoundSet("Fire", "Trap_Test_Fire.wav", TrapType);
    SetLastLoadedFile("");
    SimClock = trap->lastFireClock + TrapReload;
    Look(At(50, 50));
    TrapTrigger(*trap);
    EXPECT_EQ(trap->animation, 1);
    EXPECT_STREQ(LastLoadedFile, "Trap_Test_Fire.wav") << "the trap is heard as it springs";
    EXPECT_EQ(trap->lastFireClock, SimClock);
    EXPECT_DOUBLE_EQ(a->health, 80.0);
    EXPECT_DOUBLE_EQ(b->health, 80.0);
    EXPECT_EQ(a->scaredBy.count(trap->id), 1u);

    // Sixty sub-steps later a third person steps up: still reloading.
    SimClock += 60;
    c->position = CellCentreOf(At(49, 50));
    trap->frame = 0;
    Look(At(50, 50));
    SetLastLoadedFile("");
    TrapTrigger(*trap);
    EXPECT_DOUBLE_EQ(c->health, 100.0);
    EXPECT_STREQ(LastLoadedFile, "") << "a reloading trap stays silent";
    SimClock += 60;
    TrapTrigger(*trap);
    EXPECT_DOUBLE_EQ(c->health, 80.0);

    // The first two come back past it: nothing happens to them.
    a->running = b->running = false;
    a->animation = b->animation = SpriteIdle;
    SimClock += TrapReload;
    trap->frame = 0;
    TrapTrigger(*trap);
    EXPECT_EQ(trap->lastFireClock, SimClock - TrapReload);
    EXPECT_DOUBLE_EQ(a->health, 80.0);
}

TEST_F(Traps, TrapsSeeOnlyOnScreenVisitorsAndNeverHostileOnes) {
    Sprite* trap = TrapAt(At(50, 50));
    Sprite* officer = Spawn(At(50, 51), Officer);
    Catalogue.RepLevels[0].Authorities = {{1.0f, Officer}};
    SimClock += TrapReload;
    Look(At(50, 50));
    officer->running = true;  // even running, an authority is no trap's prey
    TrapTrigger(*trap);
    EXPECT_EQ(trap->lastFireClock, 1000);

    Sprite* visitor = Spawn(At(51, 50));
    SimClock += 1;  // a sprite is listed off screen only in the sub-step it appeared
    LookAway();
    TrapTrigger(*trap);
    EXPECT_DOUBLE_EQ(visitor->health, 100.0);
}

TEST_F(Traps, ADisabledTrapDoesNotSpring) {
    Sprite* trap = TrapAt(At(50, 50));
    Sprite* a = Spawn(At(50, 51));
    SimClock += TrapReload;
    RecordEvent(*trap, EventDisabled);
    Look(At(50, 50));
    UpdateSprite(*trap);
    EXPECT_DOUBLE_EQ(a->health, 100.0);
    SimClock += TrapDisabledSpan;
    UpdateSprite(*trap);
    EXPECT_DOUBLE_EQ(a->health, 80.0);
}

}  // namespace

namespace {

TEST_F(Traps, ThePointerShowsATrapsReachItsDowntimeAndAPersonsMood) {
    Catalogue.TranslationMatrix["MESSAGE_TRAP_DOWN"] = "This trap is out of action.";
    Sprite* trap = TrapAt(At(50, 50));
    Sprite* person = Spawn(At(60, 60));
    Look(At(55, 55));
    const WorldPoint overTrap = CellCentreOf(At(50, 50));
    EXPECT_FALSE(InspectAt(PointerMotion, overTrap.x, overTrap.y));
    EXPECT_EQ(HighlightedCells.size(), ContactCells(*trap).size());
    EXPECT_EQ(LastMessage(), "");
    RecordEvent(*trap, EventDisabled);
    InspectAt(PointerMotion, overTrap.x, overTrap.y);
    EXPECT_EQ(LastMessage(), "This trap is out of action.");

    // Moving on clears the reach; a person under the pointer is marked,
    // and a click there tells how the person feels instead of placing.
    const WorldPoint overPerson = CellCentreOf(At(60, 60));
    InspectAt(PointerMotion, overPerson.x, overPerson.y);
    EXPECT_TRUE(HighlightedCells.empty());
    EXPECT_TRUE(person->highlighted);
    EXPECT_TRUE(InspectAt(PointerRelease, overPerson.x, overPerson.y));
    EXPECT_EQ(LastMessage(), "I Am Fine.");
    TutorialStep = 5;  // not while the lesson runs
    EXPECT_FALSE(InspectAt(PointerRelease, overPerson.x, overPerson.y));
}

}  // namespace
