/*
 * Follows people along planned paths, from the request to the arrival, and through walls, flight
 * and sudden moves on the way. RequestPath plans the cells and picks the animation, and the next
 * update takes the first cell off the path. Crossing a cell at walking speed then needs 120 more
 * updates, which is why many loops count in 121s. The world is global and sprites may be removed
 * while a test runs, so survival is checked by id.
 */
#include "SpriteFixture.h"
#include "sprites/SpriteCells.h"
#include "sprites/SpriteUpdate.h"
#include "sprites/Walking.h"

namespace {

class Walking : public SpriteWorld {
protected:
    // One sub-step of the sprites followed by the frame's cell refresh,
    // the way the game interleaves them at normal speed.
    static void SubStep() {
        SimClock += 1;
        SpriteStep();
        RefreshAllSprites();
    }
    // Looks the id up instead of using a pointer, so it may be asked after the sprite has been
    // removed.
    static bool Alive(int id) { return AllSprites.count(id) != 0; }
};

TEST_F(Walking, RequestToOwnCellFailsAndChangesNothing) {
    Sprite* s = Person(At(30, 30));
    PathFromTo(*s, At(30, 30), At(35, 30));
    const auto pathBefore = s->path.size();
    const int animation = s->animation;
    const int serial = SerialCounter;
    // A successful request sets the progress to 1.0, so an unfinished 0.25 shows whether the
    // refused one touched it.
    s->stepProgress = 0.25;

    EXPECT_FALSE(RequestPath(*s, At(30, 30)));
    EXPECT_EQ(s->path.size(), pathBefore);
    EXPECT_EQ(s->animation, animation);
    EXPECT_EQ(s->stepProgress, 0.25);
    EXPECT_EQ(SerialCounter, serial + 1) << "a failed search still takes a serial number";

    EXPECT_FALSE(RequestPath(*s, -1));
    EXPECT_EQ(SerialCounter, serial + 1) << "no goal at all is refused before any search";
}

TEST_F(Walking, FirstStepIsTakenOnTheNextSubStep) {
    Sprite* s = Person(At(30, 30));
    s->stepProgress = 0.5;
    ASSERT_TRUE(RequestPath(*s, At(33, 30)));
    EXPECT_EQ(s->path.size(), 3u);
    EXPECT_EQ(s->animation, 1) << "column + 1 walks Up Right";
    // Progress 1.0 means the current step is finished, so the next update is free to take the
    // first cell.
    EXPECT_EQ(s->stepProgress, 1.0);

    // This update only chooses the step: the path shrinks from 3 cells to 2 and stepTo is set, but
    // the position has not moved yet.
    UpdateSprite(*s);
    EXPECT_EQ(s->path.size(), 2u);
    EXPECT_EQ(CellIndexAt(s->stepTo), At(31, 30));
    EXPECT_EQ(s->position.x, CellCentreOf(At(30, 30)).x);

    // 120 sub-steps later the person stands on the first cell's centre.
    for (int i = 0; i < 120; ++i) UpdateSprite(*s);
    EXPECT_NEAR(s->position.x, CellCentreOf(At(31, 30)).x, 1e-6);
    EXPECT_NEAR(s->position.y, CellCentreOf(At(31, 30)).y, 1e-6);
}

TEST_F(Walking, WalksWholePathThenStandsIdle) {
    Sprite* s = Person(At(30, 30), Goth);
    s->idleLimit = NeverWander;
    ASSERT_TRUE(RequestPath(*s, At(30, 33)));
    // The path is empty as soon as the last step is taken, not when it is finished. The 125
    // sub-steps below cover that last crossing.
    for (int i = 0; i < 4 * 121 && !s->path.empty(); ++i) SubStep();
    for (int i = 0; i < 125; ++i) SubStep();
    EXPECT_EQ(CellIndexAt(s->position), At(30, 33));
    EXPECT_EQ(s->animation, SpriteIdle);
}

TEST_F(Walking, BlockedStepPlansAroundIt) {
    Sprite* s = Person(At(30, 30), Goth);
    s->idleLimit = NeverWander;  // stays once there, seen or not
    ASSERT_TRUE(RequestPath(*s, At(34, 30)));
    SubStep();  // the first step, toward (31, 30), is under way
    // The next step is at the back of the path. (31, 30) has already been taken off, so the wall
    // lands on a step not yet begun.
    ASSERT_EQ(s->path.back().cell, At(32, 30));
    CellRef(At(32, 30)).ColWall = 1;  // a wall across the next step
    for (int i = 0; i < 121; ++i) SubStep();
    EXPECT_TRUE(Alive(s->id));
    EXPECT_FALSE(s->path.empty());
    EXPECT_EQ(s->path.front().cell, At(34, 30)) << "the walk keeps its destination";
    // Only three cells remain in a straight line, so time for eight leaves room for the detour.
    for (int i = 0; i < 8 * 121; ++i) SubStep();
    EXPECT_EQ(CellIndexAt(s->position), At(34, 30));
}

TEST_F(Walking, BlockedWithNoWayOutLeavesUnseenAndWaitsWhenSeen) {
    for (bool seen : {false, true}) {
        // Both cases share one test, so the second must start without the first one's person,
        // walls and view.
        RemoveAllSprites();
        MakeEmptyGrid();
        LookAway();
        Sprite* s = Person(At(30, 30), Goth);
        ASSERT_TRUE(RequestPath(*s, At(34, 30)));
        // The step into (31, 30) has to be under way before the walls go up, since the person must
        // still arrive there and find no way on.
        SubStep();
        WallIn(31, 30);  // the person is shut into the cell it is walking to
        if (seen) LookAt(At(31, 30));
        const int id = s->id;
        for (int i = 0; i < 125 && Alive(id); ++i) SubStep();
        if (seen) {
            ASSERT_TRUE(Alive(id));
            EXPECT_EQ(s->animation, SpriteIdle);
        } else {
            EXPECT_FALSE(Alive(id)) << "unseen for more than 60 sub-steps, the person gives up and goes";
        }
    }
}

TEST_F(Walking, FleeingPersonOutsideTheHouseVanishesOnlyUnseen) {
    SetHouse(60, 60, 70, 70);
    for (bool seen : {false, true}) {
        RemoveAllSprites();
        LookAway();
        Sprite* s = Person(At(30, 30), Goth);
        ASSERT_TRUE(RequestPath(*s, At(30, 40)));
        // Set after RequestPath has picked an animation, so the change to a Run animation has to
        // come from the updates.
        s->running = true;
        if (seen) LookAt(At(30, 32));
        RefreshAllSprites();
        const int id = s->id;
        for (int i = 0; i < 30 && Alive(id); ++i) SubStep();
        EXPECT_EQ(Alive(id), seen);
        if (seen) EXPECT_GE(s->animation, 4) << "running uses the Run animations";
    }
}

TEST_F(Walking, ThrownFarFromItsStepPlansFromWhereItStands) {
    Sprite* s = Person(At(30, 30), Goth);
    ASSERT_TRUE(RequestPath(*s, At(30, 40)));
    SubStep();
    // Moved eleven cells away in one go (a scare's push, say).
    s->stepFrom = CellCentreOf(At(41, 30));
    s->position = s->stepFrom;
    UpdateSprite(*s);
    EXPECT_EQ(s->path.front().cell, At(30, 40));
    // From (41, 30) to (30, 40) is 11 + 10 = 21 cells, and the same update has already taken the
    // first, which leaves 20.
    EXPECT_EQ(s->path.size(), 20u) << "planned from the cell it now stands on";
}

}  // namespace
