/*
 * Tests how visitors enter the world: the timed schedule, the weighted draw of a type, the cells
 * around the house where they may appear, and what happens when a newcomer finds no goal, partner
 * or house. The timed tests set periods and tables on the level, drive SpawnSchedule through
 * RunScheduleTo and compare the counter values at which People grew. Others call SpawnVisitor
 * directly and read the outcome from People, a path's first cell or the growth of SerialCounter.
 * All this state is global, so a test that runs the schedule sets SpawnCounter itself.
 */
#include <cstdlib>

#include "SpriteFixture.h"
#include "sprites/Spawning.h"
#include "sprites/SpriteUpdate.h"
#include "ui/Messages.h"

namespace {

class Spawning : public SpriteWorld {
protected:
    // The base set-up comes first because it empties the world and makes the grid the house is
    // laid on. The spawn cells are invalidated last, so that a list worked out for an earlier test
    // is not used again.
    void SetUp() override {
        SpriteWorld::SetUp();
        std::srand(7);
        SetHouse(60, 60, 66, 66);
        InvalidateSpawnCells();
    }

    // Runs the schedule until the counter reaches `until`; answers the
    // counter values at which persons appeared.
    static std::vector<int> RunScheduleTo(int until) {
        std::vector<int> at;
        // The loop ends only because SpawnSchedule advances the counter itself. The counter is
        // read after the call, and several persons arriving in one call give a single entry.
        while (SpawnCounter < until) {
            const size_t before = People.size();
            SpawnSchedule();
            if (People.size() > before) at.push_back(SpawnCounter);
        }
        return at;
    }

    static int CountOfType(int type) {
        int n = 0;
        for (const auto& e : People) n += e.second->typeIndex == type;
        return n;
    }
};

TEST_F(Spawning, WoodsVisitorsComeSixtySubStepsBeforeEachPeriod) {
    // With a period of 600 the arrivals fall at 600k - 60. The single threshold of 1.0 makes the
    // draw yield a Goth, who needs no trap to head for.
    Level().SpawningInWoods = 600;
    Level().WoodsSpawn = {{1.0f, Goth}};
    SpawnCounter = 0;
    EXPECT_EQ(RunScheduleTo(1800), (std::vector<int>{540, 1140, 1740}));
}

TEST_F(Spawning, PeriodsOfZeroOrLessSwitchAKindOff) {
    for (int period : {0, -600}) {
        Level().SpawningInWoods = period;
        Level().NumberBadGuy = period;
        Level().NumberAuthorities = period;
        Level().WoodsSpawn = {{1.0f, Goth}};
        Level().BadSpawn = {{1.0f, Goth}};
        Level().Authorities = {{1.0f, Goth}};
        // Awareness is above the PropValue of 0, so only their period holds the authorities back.
        Awareness = 100;
        SpawnCounter = 0;
        EXPECT_TRUE(RunScheduleTo(1300).empty()) << period;
    }
}

TEST_F(Spawning, NothingComesDuringTheTutorial) {
    Level().SpawningInWoods = 600;
    Level().NumberBadGuy = 100;
    Level().NumberAuthorities = 100;
    Level().WoodsSpawn = Level().BadSpawn = Level().Authorities = {{1.0f, Goth}};
    SpawnAtCell(At(63, 63), Trap);
    Catalogue.SpriteTypes[Trap]->SpritesSpawned = {{1.0f, Goth}};
    Awareness = 1000;
    TutorialStep = 3;
    SpawnCounter = 0;
    EXPECT_TRUE(RunScheduleTo(1200).empty());
    EXPECT_EQ(SpawnCounter, 1200) << "the counter runs on while the schedule rests";
    TutorialStep = 0;
    // The stretch from 1200 to 1300 holds a full period of 100 for bad guys and authorities, so
    // somebody must come once the tutorial is over.
    EXPECT_FALSE(RunScheduleTo(1300).empty());
}

TEST_F(Spawning, WeightedPickTakesTheSmallestThresholdAboveTheDraw) {
    // The keys are running totals, not single weights: type 2 gets 0.5 - 0.25 of the draws and
    // type 3 gets 1.0 - 0.5. Of 4000 draws that is 1000, 1000 and 2000. The slack of 150 is more
    // than four standard deviations, which are about 27 and 32.
    const std::map<float, int> table = {{0.25f, 1}, {0.5f, 2}, {1.0f, 3}};
    int counts[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4000; ++i) {
        std::optional<int> k = WeightedPick(table);
        ASSERT_TRUE(k.has_value());
        counts[*k] += 1;
    }
    EXPECT_NEAR(counts[1], 1000, 150);
    EXPECT_NEAR(counts[2], 1000, 150);
    EXPECT_NEAR(counts[3], 2000, 150);
    // Thresholds that stop short of 1 leave the top draws empty-handed.
    int none = 0;
    for (int i = 0; i < 4000; ++i) none += !WeightedPick({{0.5f, 1}}).has_value();
    EXPECT_NEAR(none, 2000, 150);
    EXPECT_FALSE(WeightedPick({}).has_value());
}

TEST_F(Spawning, BandsAroundTheHouseAndTheirCollapseAtTheEdge) {
    // The left band runs from minCol - 12 to minCol - 8, so 20 gives columns 8 to 12. For 8 the
    // range is -4 to 0 and for 3 it is -9 to -5; both collapse to column 0, so that side still
    // offers cells.
    struct Case {
        int minCol;
        std::vector<int> leftColumns;  // columns of the left band, in order
    } cases[] = {
        {20, {8, 9, 10, 11, 12}},
        {9, {0, 1}},  // columns -3 ... 1, of which only 0 and 1 exist
        {8, {0}},     // too close to the edge: the edge column itself
        {3, {0}},
    };
    for (const Case& c : cases) {
        // No InvalidateSpawnCells call follows, so the list has to follow the changed bounds by
        // itself.
        SetHouse(c.minCol, 40, c.minCol + 10, 50);
        std::vector<int> cells = SpawnCells();
        // The left band comes first: for each of its columns rows 28 ... 62.
        ASSERT_GE(cells.size(), c.leftColumns.size() * 35);
        for (size_t k = 0; k < c.leftColumns.size(); ++k)
            for (int r = 0; r < 35; ++r)
                ASSERT_EQ(cells[k * 35 + static_cast<size_t>(r)], At(c.leftColumns[k], 28 + r)) << c.minCol;
    }
    // The lower band sits 8 to 12 rows below; the upper band 8 to 12 above.
    SetHouse(40, 40, 50, 50);
    std::vector<int> cells = SpawnCells();
    // The ring around this house has 35 * 35 - 25 * 25 = 600 different cells, but the list has 700
    // entries: the four 5 x 5 corners belong to two bands each and are listed twice.
    EXPECT_EQ(cells.size(), 5u * 35 * 2 + 5u * 35 * 2);
    for (int cell : cells) {
        const int col = cell % GridSize, row = cell / GridSize;
        const bool inside = col >= 40 - 12 && col <= 50 + 12 && row >= 40 - 12 && row <= 50 + 12;
        const bool nearHouse = col > 40 - 8 && col < 50 + 8 && row > 40 - 8 && row < 50 + 8;
        EXPECT_TRUE(inside && !nearHouse) << col << "," << row;
    }
    // Occupied cells and cells in view drop out.
    CellRef(cells[0]).Occupied = 1;
    // Row 30 lies inside the upper band, rows 28 to 32, so the view now covers some of its cells.
    LookAt(At(45, 30));
    std::vector<int> fewer = SpawnCells();
    EXPECT_LT(fewer.size(), cells.size() - 1);
    for (int cell : fewer) EXPECT_NE(cell, cells[0]);
}

TEST_F(Spawning, ThrillSeekerHeadsForAFreeSideOfATrap) {
    Level().WoodsSpawn = {{1.0f, Citizen}};
    Sprite* trap = SpawnAtCell(At(63, 63), Trap);
    // With the trap's own cell occupied the visitor needs a neighbouring one as its goal. A path
    // holds its goal first, so front() below is that cell.
    CellRef(At(63, 63)).Occupied = 1;
    SpawnVisitor(SpawnWoodsVisitor);
    ASSERT_EQ(People.size(), 1u);
    Sprite* s = People.begin()->second;
    ASSERT_FALSE(s->path.empty());
    const int dest = s->path.front().cell;
    EXPECT_EQ(std::abs(dest % GridSize - 63) + std::abs(dest / GridSize - 63), 1) << "beside the trap";
    EXPECT_EQ(s->stepProgress, 1.0);
    EXPECT_GT(s->id, trap->id);
}

TEST_F(Spawning, ThrillSeekerWithoutTrapsIsReplacedOnlyFromATableOfTwo) {
    Level().BadSpawn = {{1.0f, Goth}};
    Level().WoodsSpawn = {{1.0f, Citizen}};
    SpawnVisitor(SpawnWoodsVisitor);
    EXPECT_TRUE(People.empty());

    // The number of entries decides, not the number of different types: both name Citizen, yet
    // this table allows a replacement where the single entry above did not.
    Level().WoodsSpawn = {{0.5f, Citizen}, {1.0f, Citizen}};
    SpawnVisitor(SpawnWoodsVisitor);
    EXPECT_EQ(People.size(), 1u);
    EXPECT_EQ(CountOfType(Goth), 1) << "a bad guy came instead";

    // A replacement that is a thrill seeker too is replaced in turn, so
    // every spawn brings somebody.
    RemoveAllSprites();
    Level().BadSpawn = {{0.5f, Citizen}, {1.0f, Goth}};
    for (int i = 0; i < 20; ++i) SpawnVisitor(SpawnWoodsVisitor);
    EXPECT_EQ(CountOfType(Goth), 20);
    EXPECT_EQ(People.size(), 20u);

    // A bad-guy table of nothing but thrill seekers must not send for
    // replacements without end: sixteen replacements, then nobody.
    RemoveAllSprites();
    Level().BadSpawn = {{0.5f, Citizen}, {1.0f, Citizen}};
    // The serial also counts sprites that are gone again: the first visitor and sixteen
    // replacements make 17.
    const int serial = SerialCounter;
    SpawnVisitor(SpawnWoodsVisitor);
    EXPECT_TRUE(People.empty());
    EXPECT_EQ(SerialCounter - serial, 17);
}

TEST_F(Spawning, UnreachableTrapEndsAfterTenAttempts) {
    Level().WoodsSpawn = {{1.0f, Citizen}};
    // The walls enclose the trap at 63, 63 with a free ring around it. A goal beside the trap can
    // be chosen, but no path leads in from the spawn cells outside.
    DrawBlocks(61, 61, {"#####", "#...#", "#...#", "#...#", "#####"});
    SpawnAtCell(At(63, 63), Trap);
    CellRef(At(63, 63)).Occupied = 1;
    const int serial = SerialCounter;
    SpawnVisitor(SpawnWoodsVisitor);
    EXPECT_TRUE(People.empty());
    // Each attempt makes a visitor and asks for one path.
    EXPECT_EQ(SerialCounter - serial, 2 * SpawnAttemptsPerCall);
}

TEST_F(Spawning, CouplesArriveInPairsUnlessThereIsNoPartnerType) {
    AddType(40, TraitKind::Couple);
    AddType(41, TraitKind::Couple);
    Level().WoodsSpawn = {{1.0f, 40}};
    SpawnVisitor(SpawnWoodsVisitor);
    ASSERT_EQ(People.size(), 2u);
    EXPECT_EQ(CountOfType(41), 1);
    const Sprite* a = People.begin()->second;
    const Sprite* b = std::next(People.begin())->second;
    const int ca = CellIndexAt(a->position), cb = CellIndexAt(b->position);
    EXPECT_EQ(std::abs(ca % GridSize - cb % GridSize) + std::abs(ca / GridSize - cb / GridSize), 1);

    // The highest Index, after a type that is not a couple: alone, it goes.
    RemoveAllSprites();
    // Types 40 and 41 are still in the catalogue, yet neither joins type 50. No type follows 50
    // and the one before it is a Goth, so the visitor has no partner.
    AddType(45, TraitKind::Goth);
    AddType(50, TraitKind::Couple);
    Level().WoodsSpawn = {{1.0f, 50}};
    SpawnVisitor(SpawnWoodsVisitor);
    EXPECT_TRUE(People.empty());
}

TEST_F(Spawning, AuthoritiesOnlyWhenAwarenessExceedsPropValue) {
    Level().NumberAuthorities = 100;
    Level().Authorities = {{1.0f, Police}};
    GameWorld.PropValue = 50;
    Awareness = 50;
    SpawnCounter = 0;
    EXPECT_TRUE(RunScheduleTo(300).empty());
    Awareness = 50.001;
    // The earlier run left the counter at 300, so the next multiples of 100 follow. Authorities
    // come on the period itself, without the lead of 60 that woods visitors have.
    EXPECT_EQ(RunScheduleTo(600), (std::vector<int>{400, 500, 600}));
    Sprite* officer = People.begin()->second;
    ASSERT_FALSE(officer->path.empty()) << "authorities head for a room of the house";
    const int dest = officer->path.front().cell;
    EXPECT_GE(dest % GridSize, 60);
    EXPECT_LE(dest % GridSize, 66);

    // Their period and table are still set, so a MaxBadGuy of 0 alone must stop them.
    Level().MaxBadGuy = 0;
    EXPECT_TRUE(RunScheduleTo(900).empty()) << "a level without authorities";
}

TEST_F(Spawning, NoHouseShowsTheMessageAndSpawnsNothing) {
    // Only the cell list is emptied while HouseBounds keeps its rectangle, so a missing house has
    // to be recognised by its cells.
    GameWorld.HouseCells.clear();
    ClearMessages();
    Level().WoodsSpawn = {{1.0f, Goth}};
    SpawnVisitor(SpawnWoodsVisitor);
    EXPECT_TRUE(People.empty());
    ASSERT_NE(CurrentMessage(), nullptr);
    EXPECT_NE(CurrentMessage()->text.find("NO_HOUSE"), std::string::npos) << CurrentMessage()->text;
}

}  // namespace
