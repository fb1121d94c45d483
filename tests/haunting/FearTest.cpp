/*
 * Checks how a scare turns into lost health, energy, awareness and flight, and when it ends in
 * death, a frozen person or nothing instead. Modifiers are set on the catalogue's types, a person
 * is spawned, and TrapScare, TraitScare or IdiotReaction is then called directly, without a ghost
 * or a trap having to go off. Results are read from the sprite and from Energy, Awareness and
 * ScareCount, which are global and add up over the calls within a test.
 */
#include "HauntFixture.h"
#include "sprites/Fear.h"

namespace {

class Fear : public Haunt {};

TEST_F(Fear, MatchingTriesTheSourcesStrongestModifierFirstThenTheDefaults) {
    struct Case {
        const char* what;
        std::vector<ScareModifier> source;
        std::vector<ScareModifier> person;
        const char* sourceName;
        double scare;  // person's Scare x source's Scare
    };
    // In the first case Kids is the source's strongest name and the person has it too: 3 x 1.5 =
    // 4.5. In the second the person lacks Elderly, so the Defaults give 2 x 1.25 = 2.5, and the
    // person's own Kids of 9 plays no part because the source does not offer it.
    const Case cases[] = {
        {"the named pair beats Default",
         {{"Default", 1, 1, 1}, {"Kids", 3, 2, 2}},
         {{"Default", 1, 1, 1}, {"Kids", 1.5, 1, 1}},
         "Kids", 4.5},
        {"no common name: the two Defaults",
         {{"Default", 2, 1, 1}, {"Elderly", 5, 1, 1}},
         {{"Default", 1.25, 1, 1}, {"Kids", 9, 1, 1}},
         "Default", 2.5},
        {"a stronger Default is tried before a weaker name",
         {{"Default", 4, 1, 1}, {"Kids", 3, 1, 1}},
         {{"Default", 1, 1, 1}, {"Kids", 2, 1, 1}},
         "Default", 4},
        {"a source without Default counts as 1, 1, 1",
         {{"Elderly", 5, 1, 1}},
         {{"Default", 2, 1, 1}},
         "Default", 2},
        {"a person without Default: FAILED, nothing moves",
         {{"Default", 5, 1, 1}},
         {{"Kids", 2, 1, 1}},
         "FAILED", 0},
    };
    for (const Case& c : cases) {
        SpriteType& source = TypeOf(TrapType);
        SetModifiers(source, c.source);
        SetModifiers(TypeOf(Visitor), c.person);
        Sprite* p = Spawn(At(10, 10));
        const ScarePair pair = MatchModifiers(*p, SourceOf(source));
        EXPECT_EQ(pair.source.Name, c.sourceName) << c.what;
        EXPECT_DOUBLE_EQ(pair.person.Scare * pair.source.Scare, c.scare) << c.what;
        RemoveSprite(p);
    }
}

TEST_F(Fear, ATrapScareTakesHealthAddsEnergyAndAwarenessAndShowsTheGain) {
    // The three numbers act on energy, health and awareness in that order, each multiplied by the
    // person's own: 10 x 1.5 = 15 energy gained, 25 x 1 health lost, 2 x 1.5 = 3 awareness gained.
    SetModifiers(TypeOf(TrapType), {{"Default", 10, 25, 2}});
    SetModifiers(TypeOf(Visitor), {{"Default", 1.5, 1, 1.5}});
    Sprite* p = Spawn(At(60, 60));
    TrapScare(*p, TypeOf(TrapType), p->position.x + 5, p->position.y + 5);
    EXPECT_DOUBLE_EQ(p->health, 75.0);
    EXPECT_DOUBLE_EQ(Energy, 1015.0);
    EXPECT_DOUBLE_EQ(Awareness, 3.0);
    EXPECT_EQ(MoodText(*p), "I Am Filled With Fear.");  // exactly three quarters left
    ASSERT_EQ(p->floatingTexts.size(), 1u);
    EXPECT_EQ(p->floatingTexts[0]->text, "15");
    EXPECT_FLOAT_EQ(p->floatingTexts[0]->red, 0.9137255f);
    // Scared from the south-east: off to the top-left corner, screaming.
    EXPECT_TRUE(p->running);
    EXPECT_EQ(p->animation, SpriteScream);
    EXPECT_EQ(p->path.front().cell, At(0, 0));
}

TEST_F(Fear, AuthoritiesIgnoreTrapsUntilSomethingHasSentThemRunning) {
    for (int type : {Officer, Priest, Press, Shambler, Star, Player, Builder}) {
        Sprite* p = Spawn(At(60, 60), type);
        TrapScare(*p, TypeOf(TrapType), 0, 0);
        EXPECT_DOUBLE_EQ(p->health, 100.0) << type;
        EXPECT_FALSE(p->running) << type;
        // Set by hand in place of an earlier startle. The same scare now takes the trap's full 20
        // health.
        p->running = true;
        p->animation = SpriteRunUpLeft;
        TrapScare(*p, TypeOf(TrapType), 0, 0);
        EXPECT_DOUBLE_EQ(p->health, 80.0) << type;
        RemoveSprite(p);
    }
}

TEST_F(Fear, NobodyDiesOfATrapDuringTheFirstLessonStepsOrRightAfterADoctor) {
    struct Case {
        int lessonStep;
        bool healed;
        bool survives;
    };
    // The lesson protects people on steps 1 to 12; steps 0 and 13 are the nearest ones outside
    // that range.
    const Case cases[] = {{0, false, false}, {1, false, true}, {12, false, true},
                          {13, false, false}, {0, true, true}};
    for (const Case& c : cases) {
        TutorialStep = c.lessonStep;
        Sprite* p = Spawn(At(60, 60));
        // Less than the 20 a trap takes, so every case ends at -10 and only the protection decides
        // about death.
        p->health = 10;
        if (c.healed) {
            RecordEvent(*p, EventHealed);
            SimClock += 899;  // the doctor's care lasts 900 sub-steps
        }
        // Awareness carries over from case to case, so only the difference can be checked.
        const double before = Awareness;
        TrapScare(*p, TypeOf(TrapType), 0, 0);
        EXPECT_LE(p->health, 0.0);
        EXPECT_EQ(p->animation == SpriteDie, !c.survives) << c.lessonStep << " " << c.healed;
        EXPECT_EQ(p->running, c.survives) << c.lessonStep << " " << c.healed;
        // A death is fifteen times as notorious as the scare itself (2).
        EXPECT_DOUBLE_EQ(Awareness - before, c.survives ? 2.0 : 2.0 + 30.0);
        RemoveSprite(p);
    }
}

TEST_F(Fear, TraitScaresCountAndALoneNewlywedIsWorthTwelve) {
    Sprite* groom = Spawn(At(60, 60), Groom);
    // The on-screen lists are a snapshot, so they are refreshed after every spawn that matters;
    // the second Look is centred between groom and bride.
    Look(At(60, 60));
    const PlayerTrait& boo = Catalogue.PlayerTraits[0];
    TraitScare(*groom, boo, groom->position.x, groom->position.y);
    // The trait's scare is 6, so alone he brings 12 x 6 = 72, and with his bride near just 6.
    EXPECT_DOUBLE_EQ(Energy, 1000.0 + 12 * 6);
    EXPECT_EQ(groom->floatingTexts.back()->text, "72");
    EXPECT_EQ(ScareCount, 1);

    // With the bride four cells away he is worth the plain amount.
    Sprite* bride = Spawn(At(64, 60), Bride);
    // Takes him out of the flight that the first scare began, so that the second meets him in a
    // resting state.
    groom->running = false;
    groom->animation = SpriteIdle;
    groom->frame = 40;
    Look(At(62, 60));
    Energy = 1000;
    TraitScare(*groom, boo, groom->position.x, groom->position.y);
    EXPECT_DOUBLE_EQ(Energy, 1006.0);
    EXPECT_EQ(groom->floatingTexts.back()->text, "6");
    EXPECT_EQ(ScareCount, 2);

    // A trap's scare is not a trait scare.
    TrapScare(*bride, TypeOf(TrapType), 0, 0);
    EXPECT_EQ(ScareCount, 2);
}

TEST_F(Fear, ATraitScareWithNoWayOutKillsButATrapScareOnlyFreezes) {
    // Boxed in by walls on every side: no path to any corner.
    auto boxIn = [](int col, int row) {
        CellRef(At(col, row)).ColWall = 1;
        CellRef(At(col, row)).RowWall = 1;
        CellRef(At(col + 1, row)).ColWall = 1;
        CellRef(At(col, row + 1)).RowWall = 1;
    };
    boxIn(60, 60);
    boxIn(70, 70);
    Sprite* a = Spawn(At(60, 60));
    Sprite* b = Spawn(At(70, 70));
    TraitScare(*a, Catalogue.PlayerTraits[0], 0, 0);
    EXPECT_EQ(a->animation, SpriteDie);
    // The trait takes only 8 of his 100 health, so it is the missing path that kills him.
    EXPECT_GT(a->health, 0.0);
    TrapScare(*b, TypeOf(TrapType), 0, 0);
    EXPECT_EQ(b->animation, SpriteIdle);
    EXPECT_FALSE(b->running);
}

TEST_F(Fear, FleeCornerIsTheCornerAwayFromTheScare) {
    Sprite* p = Spawn(At(60, 60));
    const double x = p->position.x, y = p->position.y;
    // A tie counts as a scare from the larger side, so a scare on the person's own spot sends him
    // to 0 on both axes. An axis turns to 127 only when the scare's coordinate is smaller than
    // his.
    EXPECT_EQ(FleeCorner(*p, x, y), At(0, 0));
    EXPECT_EQ(FleeCorner(*p, x - 1, y), At(127, 0));
    EXPECT_EQ(FleeCorner(*p, x, y - 1), At(0, 127));
    EXPECT_EQ(FleeCorner(*p, x - 1, y - 1), At(127, 127));
}

TEST_F(Fear, KillAndDeathOfFrightStartDyingOnlyOnce) {
    Sprite* p = Spawn(At(60, 60));
    Kill(*p);
    EXPECT_EQ(p->animation, SpriteDie);
    EXPECT_EQ(p->frame, 36u);
    // Kill adds no awareness of its own, unlike DieOfFright.
    EXPECT_DOUBLE_EQ(Awareness, 0.0);
    p->frame = 38;
    DieOfFright(*p, SourceOf(TypeOf(TrapType)));
    EXPECT_EQ(p->frame, 38u);  // already dying: the animation goes on
    // Added although he was already dying: fifteen times the trap's awareness of 2.
    EXPECT_DOUBLE_EQ(Awareness, 30.0);
}

TEST_F(Fear, TheIdiotRunsFromTrapToTrapAndIsNotSentTwiceByTheSameOne) {
    Room(40, 40, 46, 46);
    Room(47, 40, 53, 46);
    // The only opening in either room, so the way from one trap to the other leads through here.
    CellRef(At(47, 43)).ColWall = 0;
    WorldPoint a = CellCentreOf(At(43, 43)), b = CellCentreOf(At(50, 43));
    Sprite* first = PlaceAnimatedProp(TrapType, a.x, a.y);
    Sprite* second = PlaceAnimatedProp(TrapType, b.x, b.y);
    Sprite* fool = Spawn(At(43, 44), Fool);
    IdiotReaction(*fool, TypeOf(TrapType), *first, a.x, a.y);
    EXPECT_TRUE(fool->running);
    EXPECT_EQ(*fool->scaredBy.begin(), first->id);
    EXPECT_DOUBLE_EQ(fool->health, 80.0);
    // A path is stored goal first, so front() is where he will end up, not his next step.
    const int goal = fool->path.front().cell;
    EXPECT_LE(std::abs(goal % GridSize - 50) + std::abs(goal / GridSize - 43), 1) << "next to the other trap";

    // The same trap again: nothing happens.
    fool->running = false;
    IdiotReaction(*fool, TypeOf(TrapType), *first, a.x, a.y);
    EXPECT_FALSE(fool->running);
    EXPECT_DOUBLE_EQ(fool->health, 80.0);
    (void)second;
}

}  // namespace
