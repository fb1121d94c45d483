/*
 * Drives TraitBehaviour one sub-step at a time and checks what the people with traits do to
 * Energy, Awareness, their neighbours and nearby traps. The fixture fixes the trait constants, so
 * the expected numbers can be worked out by hand, and collects the id of each announced sprite. A
 * test spawns people, points the view at them, brings SimClock to just before a due step and ticks
 * one person. Alignment matters because several traits act only when the clock, plus an offset of
 * their own, is a multiple of their period.
 */
#include <vector>

#include "HauntFixture.h"
#include "haunting/Traps.h"
#include "sprites/Fear.h"
#include "sprites/TraitBehaviour.h"
#include "world/Props.h"

namespace {

// The hook is a free function with no fixture to write to, so the ids go into this file-level
// list. SetUp empties it, or one test would see the announcements of the last.
std::vector<int> Announced;
void RecordAnnouncement(const Sprite& s) { Announced.push_back(s.id); }

class Traits : public Haunt {
protected:
    void SetUp() override {
        Haunt::SetUp();
        Announced.clear();
        SetAnnounceHook(RecordAnnouncement);
        TraitConstants& k = Catalogue.Constants;
        k.PoliceDrain = 0.001;
        k.PoliceRadius = 3;
        k.ExorcistDrain = 0.002;
        k.ReporterDrain = 0.0005;
        k.ZombieRadius = 2;
        k.DoctorRadius = 2;
        k.NinjaRadius = 2;
        k.NinjaKillTime = 900;
        k.NinjaRepGain = 2.0;
        k.RenovatorRadius = 3;
        k.GhostHunterKillArea = 1;
        k.GhostHunterKillTime = 600;
        Catalogue.TranslationMatrix["POLICE_IN_THE_HOUSE"] = "The police!";
    }
    void TearDown() override {
        SetAnnounceHook(nullptr);
        Haunt::TearDown();
    }
    // One sub-step of a person's trait.
    static void Tick(Sprite& p, int n = 1) {
        // The clock moves before the trait runs, so the call sees the new value. That is why tests
        // step SimClock back by one after ClockTo: the next Tick then lands exactly on the due
        // step.
        for (int i = 0; i < n; ++i) {
            SimClock += 1;
            TraitBehaviour(p);
        }
    }
    // Moves forward to the first clock at which clock plus phase divides evenly, and stays put if
    // it is there already. From 1000, ClockTo(15, 8) stops at 1012, since 1012 + 8 = 1020 = 68 *
    // 15.
    static void ClockTo(int multiple, int phase = 0) {
        while ((SimClock + phase) % multiple != 0) SimClock += 1;
    }
};

TEST_F(Traits, PoliceDrainAndEvictWhereverTheyStand) {
    Sprite* officer = Spawn(At(50, 50), Officer);  // on the grass, not in a house
    Sprite* visitor = Spawn(At(51, 50));
    Energy = 10;
    Look(At(50, 50));
    ClockTo(60);
    SimClock -= 1;
    Tick(*officer);
    // A thousandth of 10 is below the quarter that police always take.
    EXPECT_DOUBLE_EQ(Energy, 9.75);
    ASSERT_EQ(officer->floatingTexts.size(), 1u);
    EXPECT_EQ(officer->floatingTexts[0]->text, "-15");
    EXPECT_FLOAT_EQ(officer->floatingTexts[0]->red, 0.7098039f);
    EXPECT_EQ(LastMessage(), "The police!");
    EXPECT_EQ(Announced, std::vector<int>{officer->id});
    // Sixty is also a multiple of fifteen: the visitor is sent to the road.
    ASSERT_FALSE(visitor->path.empty());
    EXPECT_EQ(visitor->path.front().cell, OutsideCell);
    EXPECT_TRUE(EventWithin(*visitor, EventEvicted, 1));

    // Sent home once, left alone for 9000 sub-steps.
    visitor->path.clear();
    // With the path emptied by hand, only a second eviction could fill it. Fifteen ticks are sure
    // to cross one multiple of fifteen, so a chance to evict does pass unused.
    Tick(*officer, 15);
    EXPECT_TRUE(visitor->path.empty());
    // If the eviction was at T, the clock now reads T + 15 and this takes it to T + 8999. ClockTo
    // moves it to T + 9000, a multiple of fifteen, and the Tick below lands there.
    SimClock += 9000 - 16;
    ClockTo(15);
    SimClock -= 1;
    Tick(*officer);
    EXPECT_FALSE(visitor->path.empty());

    // While the lesson runs the officer does nothing.
    TutorialStep = 5;
    const double before = Energy;
    // Sixty ticks cover a whole drain period, so the unchanged Energy can't come from missing the
    // due step.
    Tick(*officer, 60);
    EXPECT_DOUBLE_EQ(Energy, before);
}

TEST_F(Traits, ExorcistsAndReportersWorkOnlyInsideTheHouse) {
    Room(40, 40, 46, 46);
    // The reporter's gain scales with this: 200 * 0.0005 is the 0.1 expected below. The exorcist
    // takes 0.002 of 1000, which leaves 998.
    GameWorld.PropValue = 200;
    Sprite* priestOut = Spawn(At(50, 50), Priest);
    Sprite* pressOut = Spawn(At(52, 50), Press);
    Tick(*priestOut, 60);
    Tick(*pressOut, 60);
    EXPECT_DOUBLE_EQ(Energy, 1000.0);
    EXPECT_DOUBLE_EQ(Awareness, 0.0);
    EXPECT_TRUE(Announced.empty());

    Sprite* priest = Spawn(At(43, 43), Priest);
    Tick(*priest);
    EXPECT_DOUBLE_EQ(Energy, 998.0);
    Sprite* press = Spawn(At(44, 43), Press);
    Tick(*press);
    EXPECT_DOUBLE_EQ(Awareness, 0.1);
    EXPECT_EQ(Announced, (std::vector<int>{priest->id, press->id}));

    // Running away, neither does anything.
    press->running = true;
    Tick(*press, 10);
    EXPECT_DOUBLE_EQ(Awareness, 0.1);
}

TEST_F(Traits, AZombieScaresEachPersonOnceAndNeverItsOwnKind) {
    Sprite* zombie = Spawn(At(50, 50), Shambler);
    Sprite* visitor = Spawn(At(51, 50));
    Sprite* other = Spawn(At(50, 51), Shambler);
    Sprite* star = Spawn(At(49, 50), Star);
    Sprite* gamer = Spawn(At(50, 49), Player);
    Sprite* far = Spawn(At(54, 50));
    Look(At(50, 50));
    Tick(*zombie);
    EXPECT_EQ(zombie->scaredBy.count(zombie->id), 1u);
    EXPECT_TRUE(visitor->running);
    EXPECT_EQ(visitor->animation, SpriteScream);
    EXPECT_DOUBLE_EQ(visitor->health, 100.0);  // an aura takes no health and earns nothing
    EXPECT_DOUBLE_EQ(Energy, 1000.0);
    for (Sprite* spared : {other, star, gamer, far}) EXPECT_FALSE(spared->running) << spared->typeIndex;

    // Calmed down and back next to the zombie: it does not flee again.
    visitor->running = false;
    visitor->animation = SpriteIdle;
    visitor->frame = 40;
    visitor->path.clear();
    Tick(*zombie);
    EXPECT_FALSE(visitor->running);
    EXPECT_TRUE(visitor->path.empty());
}

TEST_F(Traits, TheNinjaAloneStillMakesTheNewsAndCanBeSwitchedOff) {
    SetModifiers(TypeOf(Blade), {{"Default", 1, 1, 1.5}});
    Sprite* ninja = Spawn(At(50, 50), Blade);
    Look(At(50, 50));
    ClockTo(900, 11);
    SimClock -= 1;
    Tick(*ninja);
    EXPECT_DOUBLE_EQ(Awareness, 3.0);
    EXPECT_NE(ninja->animation, SpriteDie);
    // These 899 ticks stop one short of the next due step, so the single Tick after the visitor
    // arrives falls exactly 900 after the first.
    Tick(*ninja, 899);
    EXPECT_DOUBLE_EQ(Awareness, 3.0);

    // With company, the company dies.
    Sprite* visitor = Spawn(At(51, 51));
    Look(At(50, 50));
    Tick(*ninja);
    EXPECT_DOUBLE_EQ(Awareness, 3.0 + 3.0 + 2.0);
    EXPECT_EQ(visitor->animation, SpriteDie);

    for (int killTime : {0, -5}) {
        Catalogue.Constants.NinjaKillTime = killTime;
        // A thousand ticks would cross a due step of the old 900 period. A kill time of 0 must
        // also never reach a remainder, where dividing by zero is undefined.
        Tick(*ninja, 1000);
        EXPECT_DOUBLE_EQ(Awareness, 8.0) << killTime;
    }
}

TEST_F(Traits, ARenovatorKeepsATrapOutOfActionWhileHeStaysNear) {
    Sprite* trap = PlaceProp(At(50, 50), &TypeOf(TrapType));
    Sprite* builder = Spawn(At(52, 50), Builder);
    Look(At(50, 50));
    // The difference of the two quotients counts the multiples of fifteen passed since here: from
    // 1000 to 2000 it is 133 - 66 = 67.
    const int start = SimClock;
    for (int i = 0; i < 1000; ++i) {
        Tick(*builder);
        ASSERT_TRUE(i < 15 || TrapDisabled(*trap)) << i;
    }
    // Renewed (and the renovator announced) on every fifteenth sub-step.
    EXPECT_EQ(static_cast<int>(Announced.size()), SimClock / 15 - start / 15);
    builder->position = CellCentreOf(At(60, 50));
    Look(At(50, 50));
    Tick(*builder, TrapDisabledSpan);
    EXPECT_FALSE(TrapDisabled(*trap));
}

TEST_F(Traits, AGhostHunterDestroysATrapOnTheFirstScanPastTheKillTime) {
    Room(40, 40, 46, 46);
    Sprite* trap = PlaceProp(At(43, 43), &TypeOf(TrapType));
    ASSERT_NE(trap, nullptr);
    // Kept because the loop below runs until the trap is destroyed. It asks the registry by id,
    // which needs no pointer to a sprite that may be gone.
    const int trapId = trap->id;
    Sprite* hunter = Spawn(At(44, 43), Hunter);
    Look(At(43, 43));
    ClockTo(15, 8);
    SimClock -= 1;
    Tick(*hunter);
    const int firstScan = SimClock;
    EXPECT_EQ(TimeSinceEvent(*trap, EventHunted), 0);
    EXPECT_TRUE(EventWithin(*trap, EventHunted, 1));
    while (AnimatedProps.count(trapId) != 0 && SimClock < firstScan + 2000) Tick(*hunter);
    // At 600 the elapsed time only equals the kill time, which is not enough, so the trap falls at
    // the next scan, fifteen later.
    EXPECT_EQ(SimClock - firstScan, 615);
    EXPECT_EQ(CellRef(At(43, 43)).PropSprite, nullptr);
    EXPECT_EQ(CellRef(At(43, 43)).Occupied, 0);

    // A scan more than twice the kill time old starts over.
    Sprite* second = PlaceProp(At(43, 43), &TypeOf(TrapType));
    Look(At(43, 43));
    RecordEvent(*second, EventHunted);
    // 1201 is just over twice 600. Without the restart rule this age, being past the kill time,
    // would destroy the trap at once.
    SimClock += 1201;
    ClockTo(15, 8);
    SimClock -= 1;
    Tick(*hunter);
    EXPECT_EQ(TimeSinceEvent(*second, EventHunted), 0);
    EXPECT_EQ(AnimatedProps.count(second->id), 1u);
}

TEST_F(Traits, ADoctorShieldsEveryoneNearButDoctors) {
    Sprite* medic = Spawn(At(50, 50), Medic);
    Sprite* otherMedic = Spawn(At(51, 50), Medic);
    Sprite* visitor = Spawn(At(50, 51));
    Look(At(50, 50));
    ClockTo(60, 7);
    // Two back, so the first Tick falls one short of the due step and the second lands on it.
    SimClock -= 2;
    Tick(*medic);
    EXPECT_FALSE(EventWithin(*visitor, EventHealed, 900));
    Tick(*medic);
    EXPECT_TRUE(EventWithin(*visitor, EventHealed, 900));
    EXPECT_FALSE(EventWithin(*otherMedic, EventHealed, 900));

    // Healed, the visitor survives a trap that takes its last health.
    visitor->health = 5;
    TrapScare(*visitor, TypeOf(TrapType), 0, 0);
    EXPECT_NE(visitor->animation, SpriteDie);
    EXPECT_TRUE(visitor->running);
}

}  // namespace
