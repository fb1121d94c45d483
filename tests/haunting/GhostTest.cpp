/*
 * Drives the ghost through walking, animation and trait use by calling the game's own functions,
 * then reads the results from shared globals such as Ghost, GhostMoveState, Energy and SimClock.
 * Movement tests give an order with GhostMoveTo and advance it with GhostStep. Trait tests first
 * put the ghost at rest on a known cell, adjust the first catalogue trait, and call UseTrait or
 * ShowTraitRange. That trait is changed in place, so a test that loops over cases must restore it
 * before each one.
 */
#include <cmath>

#include "HauntFixture.h"
#include "haunting/Placement.h"
#include "sprites/Fear.h"

namespace {

class GhostTests : public Haunt {
protected:
    void SetUp() override {
        Haunt::SetUp();
        PrepareGhost();
        ASSERT_TRUE(Ghost);
    }
    // The ghost stands still on a cell, facing its first direction.
    static void Stand(int cell) {
        Ghost->position = CellCentreOf(cell);
        // Set by hand along with the position, because GhostStep never brings the cell up to date.
        Ghost->tile = cell;
        Ghost->animation = 1;
        Ghost->frame = 4;
        GhostMoveState = GhostStanding;
    }
    // Returns a reference, so whatever a test writes here changes the catalogue entry that
    // UseTrait reads.
    static PlayerTrait& Boo() { return Catalogue.PlayerTraits[0]; }
};

TEST_F(GhostTests, TheGhostWalksInAStraightLineOneUnitASubStep) {
    EXPECT_DOUBLE_EQ(Ghost->position.x, 510.0);
    EXPECT_DOUBLE_EQ(Ghost->position.y, 387.6190476190476);
    const WorldPoint goal = CellCentreOf(At(66, 13));
    const int tileBefore = Ghost->tile;
    ASSERT_NE(tileBefore, At(66, 13));
    GhostMoveTo(goal.x, goal.y);
    EXPECT_EQ(GhostMoveState, GhostMoving);
    EXPECT_EQ(Ghost->animation, 1);  // toward larger x and y: up right
    const double distance = std::hypot(goal.x - 510.0, goal.y - 387.6190476190476);
    int steps = 0;
    // The limit ends the loop if the ghost never arrives; the step count below then fails instead
    // of the test hanging.
    while (GhostMoveState == GhostMoving && steps < 1000) {
        GhostStep();
        ++steps;
    }
    // The last step may be shorter than one unit and lands exactly on the goal: a distance of 12.3
    // would take 13 steps.
    EXPECT_EQ(steps, static_cast<int>(std::ceil(distance)));
    EXPECT_DOUBLE_EQ(Ghost->position.x, goal.x);
    // The ghost's cell is the frame preparation's to set, from the picture
    // as drawn; the sub-steps leave it alone.
    EXPECT_EQ(Ghost->tile, tileBefore);
}

TEST_F(GhostTests, OrdersForTheLastRowOrColumnAreIgnored) {
    for (int cell : {At(127, 40), At(40, 127), At(127, 127)}) {
        const WorldPoint p = CellCentreOf(cell);
        GhostMoveTo(p.x, p.y);
        EXPECT_EQ(GhostMoveState, GhostStanding) << cell;
    }
    // The accepted order comes last because it leaves the ghost moving, while the loop above
    // relies on it still standing.
    const WorldPoint p = CellCentreOf(At(126, 126));
    GhostMoveTo(p.x, p.y);
    EXPECT_EQ(GhostMoveState, GhostMoving);
}

TEST_F(GhostTests, AnimationsAdvanceEveryThirdSubStepAndTheLongTraitRunsOnIntoTheNext) {
    struct Case {
        int animation;
        int next;
    };
    // Facings 0-2 loop, trait 4's animation (8) continues with 9, the rest end facing 3.
    const Case cases[] = {{0, 0}, {2, 2}, {3, 3}, {4, 3}, {8, 9}, {9, 3}};
    const SpriteType& t = *Ghost->type;
    for (const Case& c : cases) {
        Ghost->animation = c.animation;
        // Frame(n) is the first frame of animation n, so one less than the first frame of n + 1 is
        // the last frame of n. The next advance therefore has to leave the animation or loop it.
        Ghost->frame = static_cast<uint32_t>(t.Frame(c.animation + 1) - 1);
        Ghost->animTicks = 0;
        GhostStep();
        GhostStep();
        EXPECT_EQ(Ghost->animation, c.animation) << "not yet";
        GhostStep();
        EXPECT_EQ(Ghost->animation, c.next) << c.animation;
        EXPECT_EQ(static_cast<long>(Ghost->frame), t.Frame(c.next)) << c.animation;
    }
}

TEST_F(GhostTests, UsingATraitChecksItsAnimationReloadPriceLevelAndElbowRoom) {
    Stand(At(50, 50));
    struct Case {
        const char* what;
        void (*arrange)();
        int outcome;
    };
    // The limits are tested from both sides: 179 on the clock since the last use is refused and
    // 180 accepted, 9.5 energy is refused and 10 accepted.
    const Case cases[] = {
        {"ready", [] {}, TraitUsed},
        {"its own animation still plays", [] { Ghost->frame = 16; }, TraitIgnored},
        {"one sub-step before the reload ends", [] { Boo().LastUse = SimClock - 179; }, MsgPleaseWaitReload},
        {"the reload just over", [] { Boo().LastUse = SimClock - 180; }, TraitUsed},
        {"one energy short", [] { Energy = 9.5; }, MsgNotEnoughEnergy},
        {"exactly the price", [] { Energy = 10; }, TraitUsed},
        {"level too low", [] { Boo().RepRequired = 1; }, MsgLevelTooLow},
        {"a 2 x 2 trait next to a wall",
         [] {
             Boo().SpecialFactor = 1;
             CellRef(At(51, 51)).ColWall = 1;
         },
         MsgNearWall},
        {"a 3 x 3 trait with the room it needs", [] { Boo().SpecialFactor = 2; }, TraitUsed},
    };
    for (const Case& c : cases) {
        Stand(At(50, 50));
        // These resets run before arrange, so each case starts from a usable trait and spoils only
        // what it names.
        Energy = 1000;
        Boo().LastUse = -999999;
        Boo().RepRequired = 0;
        Boo().SpecialFactor = 0;
        CellRef(At(51, 51)).ColWall = 0;
        ClearMessages();
        c.arrange();
        // Read after arrange, since some cases set Energy themselves.
        const double before = Energy;
        EXPECT_EQ(UseTrait(0), c.outcome) << c.what;
        if (c.outcome == TraitUsed) {
            EXPECT_DOUBLE_EQ(Energy, before - 10) << c.what;
            EXPECT_EQ(Boo().LastUse, SimClock) << c.what;
            EXPECT_EQ(Ghost->animation, 4) << c.what;
            EXPECT_EQ(GhostMoveState, 4) << c.what;
        } else {
            EXPECT_DOUBLE_EQ(Energy, before) << c.what;
        }
        EXPECT_EQ(LastMessage().empty(), c.outcome <= TraitUsed) << c.what;
    }
}

TEST_F(GhostTests, EarlyLessonStepsMakeTraitsFreeAndReadyAgainAtOnce) {
    struct Case {
        int step;
        bool pays;
    };
    // Both sides of each change are sampled: steps 1, 8 and 24 are free, steps 0, 9 and 23 pay.
    const Case cases[] = {{0, true}, {1, false}, {8, false}, {9, true}, {23, true}, {24, false}};
    for (const Case& c : cases) {
        TutorialStep = c.step;
        Stand(At(50, 50));
        Energy = 100;
        Boo().LastUse = -999999;
        ASSERT_EQ(UseTrait(0), TraitUsed) << c.step;
        EXPECT_DOUBLE_EQ(Energy, c.pays ? 90.0 : 100.0) << c.step;
        // The first use left the ghost in the trait's animation, so it must stand again. The clock
        // has not moved, which leaves the reload as the only thing that can refuse the second use.
        Stand(At(50, 50));
        EXPECT_EQ(UseTrait(0), c.pays ? int(MsgPleaseWaitReload) : int(TraitUsed)) << c.step;
    }
}

TEST_F(GhostTests, ATraitScaresTheLivingInReachButNotThroughWallsNorTheDead) {
    Room(40, 40, 46, 46);
    CellRef(At(43, 40)).RowWall = 0;  // a way out at the top
    Stand(At(45, 43));
    Sprite* near = Spawn(At(44, 43));
    // Right beside the ghost, so only being dead can spare it.
    Sprite* corpse = Spawn(At(45, 44));
    Kill(*corpse);
    // Two columns away and so within the radius of 2; only the wall keeps it unhurt.
    Sprite* beyondWall = Spawn(At(47, 43));  // one cell past the east wall
    Sprite* far = Spawn(At(45, 39 - 0));
    Look(At(45, 43));
    int victims = -1;
    ASSERT_EQ(UseTrait(0, &victims), TraitUsed);
    EXPECT_EQ(victims, 1);
    EXPECT_DOUBLE_EQ(near->health, 92.0);
    EXPECT_TRUE(near->running);
    EXPECT_EQ(corpse->animation, SpriteDie);
    EXPECT_DOUBLE_EQ(beyondWall->health, 100.0);
    EXPECT_DOUBLE_EQ(far->health, 100.0);
    // The price of 10 is taken and the single scare brings in 6.
    EXPECT_DOUBLE_EQ(Energy, 1000 - 10 + 6);
}

TEST_F(GhostTests, TheTraitRangeAndTextFollowTheTrait) {
    Stand(At(50, 50));
    ShowTraitRange(0);
    // The range is a full square, (2 * 2 + 1) squared = 25 cells, so the corner two cells away
    // both ways belongs to it.
    EXPECT_EQ(HighlightedCells.size(), 25u);  // radius 2 in the open
    EXPECT_EQ(HighlightedCells.count(At(52, 52)), 1u);
    // Emptied first, so that the next check shows trait 3 adds no cells of its own.
    HighlightedCells.clear();
    ShowTraitRange(3);
    EXPECT_TRUE(HighlightedCells.empty());
    Stand(0);
    ShowTraitRange(0);
    EXPECT_TRUE(HighlightedCells.empty());

    Boo().BobText = "Boo to you.";
    EXPECT_EQ(PlayerTraitText(0), "Boo to you.");
    EXPECT_EQ(PlayerTraitText(7), "No Text");
}

}  // namespace
