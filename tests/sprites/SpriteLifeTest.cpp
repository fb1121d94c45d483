/*
 * Tests what a sprite does from one sub-step to the next: changing animation, reporting its mood,
 * remembering events, dying, leaving the map, wandering and being listed in its cell. Some tests
 * call UpdateSprite on one sprite to count its updates exactly. Others go through SubStep, which
 * also moves the clock and refreshes the cell lists, or set up a state and call a single function.
 * The expected frame numbers rest on the fixture's layout, in which animation a starts at frame
 * 4a.
 */
#include "SpriteFixture.h"
#include "sprites/SpriteCells.h"
#include "sprites/SpriteUpdate.h"
#include "sprites/Walking.h"

namespace {

class SpriteLife : public SpriteWorld {
protected:
    // The clock moves first, so sprites made before the call no longer count as made in this
    // sub-step. The refresh comes last, so that the cell lists show the positions just reached.
    static void SubStep() {
        SimClock += 1;
        SpriteStep();
        RefreshAllSprites();
    }
};

TEST_F(SpriteLife, IdleNeedsAllTwelveFrameRanges) {
    SpriteType& shortType = AddType(30, TraitKind::Goth);
    // Animation a runs from Frames[a] to the frame before Frames[a + 1]. Idle is animation 10, so
    // with entries 0 to 10 left its start is known but its end is not.
    shortType.Frames.resize(11);
    Sprite* s = SpawnAtCell(At(20, 20), 30);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->animation, 0) << "spawned without the Idle range, it keeps its first animation";
    SetIdle(*s);
    EXPECT_EQ(s->animation, 0);

    Sprite* full = SpawnAtCell(At(21, 20), Goth);
    EXPECT_EQ(full->animation, SpriteIdle);
    EXPECT_EQ(full->frame, 40u);
}

TEST_F(SpriteLife, SetAnimationKeepsAFrameAlreadyInRange) {
    Sprite* s = Person(At(20, 20));
    SetAnimation(*s, 2);
    EXPECT_EQ(s->animation, 2);
    EXPECT_EQ(s->frame, 8u);
    // Animation 2 covers frames 8 to 11, so 10 is in range and must not jump back to 8.
    s->frame = 10;
    SetAnimation(*s, 2);
    EXPECT_EQ(s->frame, 10u) << "no stutter when turning to the animation already shown";
    // Frames[11] = 44 only marks the end of Idle, and no entry closes an animation 11. Both
    // refused calls must leave animation and prevAnimation as they were.
    SetAnimation(*s, 11);  // not in the Frames list
    SetAnimation(*s, -1);
    EXPECT_EQ(s->animation, 2);
    EXPECT_EQ(s->prevAnimation, 2);
}

TEST_F(SpriteLife, MoodThresholds) {
    Sprite* s = Person(At(20, 20));
    Catalogue.SpriteTypes[Citizen]->Dialog["Feared"] = "Eek.";
    // Both limits belong to the lower mood: 75.0 is no longer fine and 25.0 is already scared.
    // Only the middle mood gets a Dialog entry here, so the other two show their default words.
    struct Case {
        double health;
        const char* text;
    } cases[] = {
        {100.0, "I Am Fine."}, {75.01, "I Am Fine."}, {75.0, "Eek."},
        {25.01, "Eek."},       {25.0, "I Am Scared"}, {-5.0, "I Am Scared"},
    };
    for (const Case& c : cases) {
        s->health = c.health;
        EXPECT_EQ(MoodText(*s), c.text) << c.health;
    }
}

TEST_F(SpriteLife, EventSlots) {
    Sprite* s = Person(At(20, 20));
    EXPECT_FALSE(EventWithin(*s, EventDisabled, 300));
    // An event that was not recorded also reads as 0 elapsed, so EventWithin is the call that
    // tells whether it happened.
    EXPECT_EQ(TimeSinceEvent(*s, EventHunted), 0);
    RecordEvent(*s, EventDisabled);
    ASSERT_EQ(s->eventClock.size(), 16u);
    EXPECT_EQ(s->eventClock[2], -1);
    EXPECT_FALSE(EventWithin(*s, EventHealed, 900)) << "a slot grown past is still never";
    // The event was recorded at clock 1000. At 1299 it is 299 old and inside the window of 300; at
    // 1300 it is outside, as the limit itself does not count.
    SimClock += 299;
    EXPECT_TRUE(EventWithin(*s, EventDisabled, 300));
    EXPECT_EQ(TimeSinceEvent(*s, EventDisabled), 299);
    SimClock += 1;
    EXPECT_FALSE(EventWithin(*s, EventDisabled, 300));
}

TEST_F(SpriteLife, FloatingTextRisesForSixtySubSteps) {
    Sprite* s = Person(At(20, 20), Goth);
    AddFloatingText(*s, "-12", 1, 0, 0);
    ASSERT_EQ(s->floatingTexts.size(), 1u);
    EXPECT_DOUBLE_EQ(s->floatingTexts[0]->size, 3.0);
    // The text is checked after 58 updates and again after 62, which leaves room for a small shift
    // around sixty.
    for (int i = 0; i < 58; ++i) UpdateSprite(*s);
    EXPECT_EQ(s->floatingTexts.size(), 1u);
    for (int i = 0; i < 4; ++i) UpdateSprite(*s);
    EXPECT_TRUE(s->floatingTexts.empty());
}

TEST_F(SpriteLife, DyingPersonLiesStillForAbout360SubSteps) {
    Sprite* s = Person(At(20, 20), Goth);
    SetAnimation(*s, SpriteDie);
    s->frame = 39;  // the last frame of Die
    s->animTicks = 0;
    const WorldPoint where = s->position;
    const int id = s->id;
    // A rest of 3.0 at 1/120 per sub-step is 360 sub-steps; with the four before it that makes
    // 364, and the bounds below allow two either way. The sprite is looked up by id before s is
    // read, because s may not be used after the removal.
    int gone = -1;
    for (int i = 1; i <= 400 && gone < 0; ++i) {
        SubStep();
        if (!AllSprites.count(id))
            gone = i;
        else {
            ASSERT_EQ(s->frame, 39u);
            ASSERT_EQ(s->position.x, where.x);
        }
    }
    // Four sub-steps until the first frame step, then 3.0 in 1/120s.
    EXPECT_GE(gone, 362);
    EXPECT_LE(gone, 366);
}

TEST_F(SpriteLife, ScreamTurnsBackToWalkingOrRunning) {
    // A running animation is the walking one plus 4: 2 becomes 6 for a runner, and 5 becomes 1 for
    // a walker.
    struct Case {
        int prevAnimation;
        bool running;
        int expected;
    } cases[] = {
        {2, false, 2},
        {2, true, 6},
        {5, false, 1},
        // From Idle the direction comes from the step under way: toward
        // row - 1, "Down Right".
        {SpriteIdle, false, 2},
        {SpriteIdle, true, 6},
    };
    for (const Case& c : cases) {
        Sprite* s = Person(At(20, 20), Goth);
        s->stepTo = CellCentreOf(At(20, 19));
        SetAnimation(*s, SpriteScream);
        // This must follow SetAnimation, which writes prevAnimation itself. Frame 35 is the last
        // of Scream and its fourth tick is due, so a single update ends the scream.
        s->prevAnimation = c.prevAnimation;
        s->running = c.running;
        s->frame = 35;
        s->animTicks = 3;
        UpdateSprite(*s);
        EXPECT_EQ(s->animation, c.expected) << c.prevAnimation << " " << c.running;
        RemoveSprite(s);
    }
}

TEST_F(SpriteLife, TrapFiresOnceThenRests) {
    Sprite* t = SpawnAtCell(At(20, 20), Trap);
    ASSERT_TRUE(t->IsTrap());
    SetAnimation(*t, 1);
    ASSERT_EQ(t->frame, 4u);
    // A trap shows each frame for two updates: frames 4 to 7 take eight, so after seven it is on
    // its last frame and the eighth returns it to rest.
    for (int i = 0; i < 7; ++i) UpdateSprite(*t);
    EXPECT_EQ(t->animation, 1);
    EXPECT_EQ(t->frame, 7u);
    UpdateSprite(*t);
    EXPECT_EQ(t->animation, 0);
    EXPECT_EQ(t->frame, 0u);
}

// The person reaching row 0 has the smaller id, so it is updated first; it
// must stay in the world until the sprites after it had their turn.
TEST_F(SpriteLife, LeavingOnRowZeroIsRemovedAfterEveryoneElseMoved) {
    Sprite* leaver = Person(At(40, 1), Goth);
    Sprite* other = Person(At(50, 50), Goth);
    other->idleLimit = NeverWander;
    ASSERT_LT(leaver->id, other->id);
    ASSERT_TRUE(RequestPath(*leaver, At(40, 0)));

    // The listener captures nothing and works on these statics, so it still refers to living
    // variables if it is called after the test body has ended.
    static uint32_t otherTicksAtRemoval;
    static Sprite* watched;
    static int leaverId;
    watched = other;
    leaverId = leaver->id;
    otherTicksAtRemoval = 0;
    AddSpriteRemovedListener([](Sprite* s) {
        if (watched != nullptr && s->id == leaverId) otherTicksAtRemoval = watched->animTicks + 100 * watched->frame;
    });
    uint32_t before = 0;
    int steps = 0;
    while (AllSprites.count(leaverId) && steps < 200) {
        // Ticks and frame are joined into one number, so that an update shows even when only one
        // of them changes. The value is taken before each sub-step; a different one at the removal
        // proves that the other sprite had its turn in that same sub-step.
        before = other->animTicks + 100 * other->frame;
        SubStep();
        ++steps;
    }
    // One sub-step starts the step, 120 cross the cell.
    EXPECT_GE(steps, 121);
    EXPECT_LE(steps, 122);
    EXPECT_NE(otherTicksAtRemoval, 0u);
    EXPECT_NE(otherTicksAtRemoval, before) << "the later sprite was updated before the removal";
    // This disarms the listener, which would otherwise go on comparing ids and reading a sprite
    // that is gone.
    watched = nullptr;
    leaverId = -1;
}

TEST_F(SpriteLife, IdlePeopleWanderOrStay) {
    SetHouse(60, 60, 66, 66);
    Sprite* wanderer = Person(At(30, 30));
    Sprite* stayer = Person(At(31, 30));
    stayer->idleLimit = NeverWander;
    ArrivedNowhere(*wanderer);
    ArrivedNowhere(*stayer);
    ASSERT_FALSE(wanderer->path.empty());
    const int dest = wanderer->path.front().cell;
    EXPECT_GE(dest % GridSize, 60);
    EXPECT_GE(dest / GridSize, 60);
    EXPECT_TRUE(stayer->path.empty());
    EXPECT_EQ(stayer->animation, SpriteIdle);

    // A bored loiterer nobody has looked at for a while slips away.
    Sprite* goth = Person(At(32, 30), Goth);
    // Both conditions are set up: the idle time has reached its limit and the last sighting is 401
    // sub-steps old. ArrivedNowhere only marks the sprite through removeMe.
    goth->idleTicks = goth->idleLimit;
    goth->lastSeenClock = SimClock - 401;
    ArrivedNowhere(*goth);
    EXPECT_TRUE(goth->removeMe);
}

TEST_F(SpriteLife, CellListsHoldOnlySpritesOnScreenSortedByY) {
    LookAt(At(40, 40));
    Sprite* a = Person(At(40, 40), Goth);
    Sprite* b = Person(At(40, 40), Goth);
    Sprite* far = Person(At(100, 100), Goth);
    // b was made after a but now stands higher, so it can come first only if the list is sorted by
    // y and not by age.
    b->position.y -= 1.0;
    SimClock += 1;  // none of them was made in this sub-step
    RefreshAllSprites();
    const auto& list = CellRef(At(40, 40)).Sprites;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], b);
    EXPECT_EQ(list[1], a);
    EXPECT_EQ(a->lastSeenClock, SimClock);
    EXPECT_TRUE(CellRef(At(100, 100)).Sprites.empty());
    // A sprite off screen is left out of the lists, but its tile is still kept up to date.
    EXPECT_EQ(far->tile, At(100, 100));
    EXPECT_EQ(OccupiedCells, std::vector<int>{At(40, 40)});

    // Made in this very sub-step, a sprite is listed once even off screen.
    Sprite* fresh = Person(At(90, 90), Goth);
    RefreshAllSprites();
    EXPECT_EQ(CellRef(At(90, 90)).Sprites.size(), 1u);
    EXPECT_EQ(fresh->lastSeenClock, SimClock);
}

}  // namespace
