/*
 * Checks the running costs of a game, the rise through reputation levels and two achievements.
 * Books sets the economy's constants and installs RecordLevel, so that announced levels can be
 * read from AnnouncedLevels. Tests describe levels with Level, meet their needs with Traps and
 * HouseWorth, and then call ReputationCheck or EconomyStep by hand. LevelAchievement runs the same
 * economy with the platform service started in a temporary directory, which its TearDown has to
 * take apart in the right order.
 */
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "HauntFixture.h"
#include "platform/Achievements.h"
#include "platform/LocalStatsService.h"
#include "platform/ProgramDirectory.h"
#include "sprites/Fear.h"
#include "world/Props.h"

namespace {

namespace fs = std::filesystem;

// Kept outside the fixture because RecordLevel is a free function with no object to write to;
// SetUp empties it for each test.
std::vector<int> AnnouncedLevels;
void RecordLevel(const RepLevel& level) { AnnouncedLevels.push_back(level.Level); }

class Books : public Haunt {
protected:
    void SetUp() override {
        Haunt::SetUp();
        AnnouncedLevels.clear();
        SetLevelAnnouncer(RecordLevel);
        Catalogue.Constants.StartingEnergy = 750;
        Catalogue.Constants.ReputationDrain = 0.01;
        Catalogue.Constants.CurrentReputationDrain = 0.01;
    }
    void TearDown() override {
        // The announcer is global and outlives the fixture, so later tests would go on recording
        // here if it stayed installed.
        SetLevelAnnouncer(nullptr);
        Haunt::TearDown();
    }
    // Returns the entry itself so that a caller can set further fields, as the level 4 line below
    // does with LowEnergy.
    static RepLevel& Level(int n, int traps, int value, double drain = 0) {
        RepLevel& l = Catalogue.RepLevels[n];
        l.Level = n;
        l.Influence = traps;
        l.RequireMent = value;
        l.EnergyDrain = drain;
        return l;
    }
    // Traps anywhere: the check only counts them.
    static void Traps(int n) {
        for (int i = 0; i < n; ++i) PlaceProp(At(10 + 2 * i, 100), &TypeOf(TrapType));
    }
    // A house worth value: one room of floor 3 (5 a cell) of value / 5 cells.
    static void HouseWorth(int value) {
        // For 500 this gives 100 cells in ten rows, so columns 20-29. The value must be a multiple
        // of 50: otherwise the integer divisions drop cells and the assertion below fails.
        const int cells = value / 5;
        Room(20, 20, 20 + cells / 10 - 1, 29, 3);
        CellRef(At(20, 20)).RowWall = 0;  // the way in
        UpdateReachability();
        ASSERT_EQ(GameWorld.HouseValue, value);
    }
};

TEST_F(Books, TheFirstThirtySecondsOfAGameAreFree) {
    SimClock = 5000;
    NewGameEconomy();
    EXPECT_DOUBLE_EQ(Energy, 750.0);
    EXPECT_EQ(ReputationLevel, 0);
    EXPECT_EQ(GraceStart, 5000);
    DrainPerStep = 0.5;
    GameWorld.PropValue = 100;
    Awareness = 50;
    // 1800 sub-steps are thirty seconds at 60 a second, and the 1800th is still free.
    for (int i = 0; i < 1800; ++i) {
        SimClock += 1;
        EconomyStep();
    }
    EXPECT_DOUBLE_EQ(Energy, 750.0);
    EXPECT_DOUBLE_EQ(Awareness, 50.0);
    SimClock += 1;  // sub-step 1801
    EconomyStep();
    EXPECT_DOUBLE_EQ(Energy, 749.5);
    EXPECT_DOUBLE_EQ(Awareness, 49.0);

    // Awareness ebbs to zero and no further.
    Awareness = 0.4;
    // The step before took 1.0 of awareness, more than the 0.4 left, so the result has to be cut
    // off at zero.
    SimClock += 1;
    EconomyStep();
    EXPECT_DOUBLE_EQ(Awareness, 0.0);

    // During a lesson nothing moves, not even the floor.
    TutorialStep = 14;
    Awareness = -3;
    SimClock += 1;
    EconomyStep();
    // The step at awareness 0.4 took energy from 749.5 to 749.0; the lesson step took nothing
    // more.
    EXPECT_DOUBLE_EQ(Energy, 749.0);
    EXPECT_DOUBLE_EQ(Awareness, -3.0);

    // A loaded game gets its grace again.
    TutorialStep = 0;
    // The clock is at 6803 here, past the first grace, which began at 5000 and lasted 1800.
    // Without the restart the next step would cost energy again.
    RestartGrace();
    Awareness = 10;
    SimClock += 1;
    EconomyStep();
    EXPECT_DOUBLE_EQ(Energy, 749.0);
}

TEST_F(Books, TheCheckJumpsStraightToTheHighestLevelMetAndNeverGoesDown) {
    Level(0, 0, 0);
    Level(1, 1, 100, 0.1);
    Level(2, 2, 400, 0.2);
    Level(3, 3, 450, 0.3);
    // Three traps and a house of 500 meet levels 1 to 3 but not this one, so the check should stop
    // at 3.
    Level(4, 9, 9000, 0.4).LowEnergy = 321;
    Traps(3);
    HouseWorth(500);

    ReputationCheck();
    EXPECT_EQ(ReputationLevel, 3);
    EXPECT_EQ(InterfaceLevel.Level, 3);
    EXPECT_EQ(AnnouncedLevels, std::vector<int>{3});
    // A rise ends the check; the next one publishes level 4's needs.
    EXPECT_DOUBLE_EQ(DrainPerStep, 0.0);
    ReputationCheck();
    EXPECT_EQ(CurrentTraps, 3);
    EXPECT_EQ(CurrentHouseValue, 500);
    EXPECT_EQ(NextTraps, 9);
    EXPECT_EQ(NextHouseValue, 9000);
    EXPECT_DOUBLE_EQ(DrainPerStep, 0.4);
    EXPECT_DOUBLE_EQ(LowEnergyMark, 321.0);

    // The traps go: the level stays.
    RemoveAllSprites();
    ReputationCheck();
    EXPECT_EQ(ReputationLevel, 3);
    EXPECT_EQ(CurrentTraps, 0);
    EXPECT_EQ(AnnouncedLevels.size(), 1u);
}

TEST_F(Books, AtTheTopTheGuideIsSilentAndTheTargetsShow999999) {
    Level(0, 0, 0);
    Level(1, 1, 100, 0.25);
    // No level is met yet, so this check publishes level 1's cost of 0.25, which the last line of
    // the test expects to remain.
    ReputationCheck();
    EXPECT_DOUBLE_EQ(DrainPerStep, 0.25);
    Traps(1);
    HouseWorth(100);
    ReputationCheck();
    EXPECT_EQ(ReputationLevel, 1);
    // Level 3 was announced in the test above, where a level 4 followed it; level 1 is the last
    // one here, and reaching it calls no announcer.
    EXPECT_TRUE(AnnouncedLevels.empty());
    // The check that raises the level ends there, so it takes a second one to publish the targets.
    ReputationCheck();
    EXPECT_EQ(NextTraps, NoNextLevel);
    EXPECT_EQ(NextHouseValue, NoNextLevel);
    EXPECT_DOUBLE_EQ(DrainPerStep, 0.25);  // the last next level's cost stays
}

// Reaching level 4 is an achievement, told to the statistics service.
class LevelAchievement : public Books {
protected:
    fs::path root, previous;
    void SetUp() override {
        Books::SetUp();
        // The process id keeps test programs running side by side out of each other's directory.
        root = fs::temp_directory_path() / ("wraithly-haunting-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "SaveFiles");
        fs::copy_file(fs::path(WRAITHLY_SOURCE_DIR) / "src" / "platform" / "controller.vdf", root / "controller.vdf");
        // Saved before the change, because TearDown must return here before it can delete root.
        previous = fs::current_path();
        fs::current_path(root);
        OverrideProgramDirectory(root.string());
        ASSERT_TRUE(StartPlatformService());
    }
    void TearDown() override {
        // The service stops while its directory still exists, and the working directory moves out
        // before root is removed.
        StopPlatformService();
        fs::current_path(previous);
        fs::remove_all(root);
        Books::TearDown();
    }
    static bool Unlocked(const char* name) {
        bool achieved = false;
        // Also false when the service is not running or does not know the name, so a true result
        // needs a working service.
        return ServiceUserStats() && ServiceUserStats()->GetAchievement(name, &achieved) && achieved;
    }
};

TEST_F(LevelAchievement, FromLevelTwoToFourInOneCheck) {
    Level(0, 0, 0);
    Level(2, 1, 100);
    Level(3, 2, 200);
    Level(4, 3, 300);
    // Keeps level 4 from being the last level in the catalogue.
    Level(5, 50, 5000);
    ReputationLevel = 2;
    Traps(3);
    HouseWorth(300);
    EXPECT_FALSE(Unlocked("ACH_Reach_Level_4"));
    ReputationCheck();
    EXPECT_EQ(ReputationLevel, 4);
    EXPECT_TRUE(Unlocked("ACH_Reach_Level_4"));
}

TEST_F(LevelAchievement, TheHundredthTraitScareButNoTrapScareCounts) {
    PrepareGhost();
    Ghost->position = CellCentreOf(At(50, 50));
    Ghost->tile = At(50, 50);
    // Without a reload time the trait can be used again on the next sub-step.
    Catalogue.PlayerTraits[0].Reload = 0;
    for (int i = 0; i < 120; ++i) TrapScare(*Spawn(At(90, 90)), TypeOf(TrapType), 0, 0);
    EXPECT_EQ(ScareCount, 0);
    Sprite* target = Spawn(At(51, 50));
    // Each round undoes the last one, since the target would otherwise run away or die after 8
    // health a scare. The ghost's frame goes back to 0 because UseTrait ignores an order while the
    // trait's animation plays. Energy lasts: a use costs 10 and brings back 6.
    for (int i = 1; i <= 100; ++i) {
        target->health = 100;
        target->animation = SpriteIdle;
        target->frame = 40;
        target->running = false;
        target->position = CellCentreOf(At(51, 50));
        Ghost->frame = 0;
        SimClock += 1;
        Look(At(50, 50));
        ASSERT_EQ(UseTrait(0), TraitUsed);
        EXPECT_EQ(Unlocked("ACH_Scare_One_Hundred"), i >= 100) << i;
    }
}

}  // namespace
