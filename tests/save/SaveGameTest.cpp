// Saving the running game and putting a saved game back: what the capture
// stores for walls, doors and props, the round trip through the save
// directory, and the refusals that leave the running game alone.
#include <cmath>
#include <fstream>

#include "SaveFixture.h"
#include "app/Files.h"
#include "save/SaveFile.h"
#include "save/SaveGame.h"
#include "sprites/SpriteLife.h"
#include "support/StandInFifo.h"
#include "world/Props.h"
#include "world/Rooms.h"

namespace {

struct DoorEntry {
    int cell, edge, type;
    bool operator==(const DoorEntry&) const = default;
};

std::vector<DoorEntry> Doors() {
    std::vector<DoorEntry> out;
    for (const auto& [key, d] : DoorRegistry) out.push_back({d->Cell, d->Edge, d->TypeIndex});
    return out;
}

SaveRecord Captured() {
    SaveRecord r;
    CaptureSave(r);
    return r;
}

// Everything ApplySave is meant to restore, in one comparable record.
void ExpectSameGame(const SaveRecord& a, const SaveRecord& b) {
    EXPECT_EQ(a.Cells, b.Cells);
    EXPECT_EQ(a.Props, b.Props);
    EXPECT_EQ(a.Energy, b.Energy);
    EXPECT_EQ(a.Awareness, b.Awareness);
    EXPECT_EQ(a.ReputationLevel, b.ReputationLevel);
    EXPECT_EQ(a.InGameTicks, b.InGameTicks);
    EXPECT_EQ(a.IntroducedTraits, b.IntroducedTraits);
}

}  // namespace

TEST_F(SaveTest, FreshGameWithoutPropsHasTheDocumentedSizeHeaderAndReservedBytes) {
    ASSERT_TRUE(SaveGame("SaveGameA.map"));
    std::vector<unsigned char> b;
    ASSERT_TRUE(ReadSaveFile("SaveGameA.map", b));
    ASSERT_EQ(b.size(), 24u + 20u * 16384u + 262144u + 400u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 12), "Wraithly0.06");
    const std::vector<unsigned char> size{128, 0, 0, 0, 128, 0, 0, 0};
    EXPECT_EQ(std::vector<unsigned char>(b.begin() + 12, b.begin() + 20), size);
    EXPECT_EQ(std::vector<unsigned char>(b.end() - 380, b.end()), std::vector<unsigned char>(380, 0));
    // No window here: the picture is opaque black.
    const size_t picture = 24 + 20 * 16384;
    EXPECT_EQ(b[picture + 3], 255);
    EXPECT_EQ(b[picture + 262143], 255);
    EXPECT_EQ(b[picture + 131072], 0);
}

TEST_F(SaveTest, WallsAreStoredByTheirPictureAndDoorsByTheirType) {
    // The starting house: floor 4 (Wood), a door of type 1 in each side.
    GameWorld.Cells[At(30, 30)].RowWall = 1;
    GameWorld.Cells[At(30, 30)].RowWallTexture = 42;  // a floor kind the catalogue no longer has
    const SaveRecord r = Captured();

    const SavedCell& colDoor = r.Cells[At(61, 13)];
    EXPECT_EQ(colDoor.ColWall, 0);
    EXPECT_EQ(colDoor.ColDoor, 1);
    EXPECT_EQ(colDoor.RowDoor, 0);
    EXPECT_EQ(r.Cells[At(64, 17)].RowDoor, 1);
    EXPECT_EQ(r.Cells[At(64, 17)].RowWall, 0);
    // Wood and Lodge share their wall pictures: the higher Index is stored.
    EXPECT_EQ(r.Cells[At(68, 12)].ColWall, 5);
    EXPECT_EQ(r.Cells[At(63, 17)].RowWall, 5);
    // Outer walls show the road's (missing) picture, kept under the last
    // floor kind without wall pictures so the wall itself survives.
    EXPECT_EQ(r.Cells[At(61, 12)].ColWall, 2);
    EXPECT_EQ(r.Cells[At(63, 10)].RowWall, 2);
    EXPECT_EQ(r.Cells[At(30, 30)].RowWall, 0);
    EXPECT_EQ(r.Cells[At(64, 13)].Tile, 4);
    EXPECT_EQ(r.Cells[At(64, 13)].RowWall, 0);
}

TEST_F(SaveTest, SavingAndLoadingGivesBackTheHouseItsPropsAndNumbers) {
    PlaceRoom(20, 20, 27, 26, 3);
    CreateDoor(At(23, 20), 2, DoorOnRowEdge);
    GameWorld.Cells[At(23, 20)].RowDoor = DoorRegistry[DoorKey(At(23, 20), DoorOnRowEdge)].get();
    GameWorld.Cells[At(23, 20)].RowWall = 0;
    ASSERT_NE(PlaceProp(At(21, 21), FindSpriteType(ChairType)), nullptr);
    ASSERT_NE(PlaceProp(At(63, 12), FindSpriteType(BedType)), nullptr);
    WorldPoint trap = CellCentre(25, 24);
    ASSERT_NE(PlaceAnimatedProp(TrapType, trap.x + 0.5, trap.y - 0.25), nullptr);
    ASSERT_NE(SpawnAtCell(At(64, 14), VisitorType), nullptr);
    UpdateReachability();
    Energy = 57.9;
    Awareness = 12.7;
    ReputationLevel = 2;
    InGameTicks = 4321;
    for (int code : {1, 4, 31}) MarkTraitIntroduced(code);

    const SaveRecord before = Captured();
    const std::vector<DoorEntry> doorsBefore = Doors();
    ASSERT_EQ(before.Props.size(), 3u);  // the visitor is not saved
    ASSERT_TRUE(SaveGame("SaveGameB.map"));

    std::srand(99);
    RemoveAllSprites();
    NewWorld();
    Energy = 1000;
    Awareness = 0;
    ReputationLevel = 0;
    InGameTicks = 0;
    IntroducedTraits.clear();

    SaveRecord read;
    ASSERT_TRUE(ReadSave(read, "SaveGameB.map")) << read.Problem;
    EXPECT_EQ(read.Name, "SaveGameB.map");
    ASSERT_TRUE(ApplySave(read));

    EXPECT_EQ(Energy, 57.0);
    EXPECT_EQ(Awareness, 12.0);
    EXPECT_EQ(ReputationLevel, 2);
    EXPECT_EQ(InGameTicks, 4321);
    EXPECT_TRUE(People.empty());
    EXPECT_EQ(AnimatedProps.size(), 1u);
    EXPECT_EQ(StaticProps.size(), 2u);
    EXPECT_EQ(Doors(), doorsBefore);
    EXPECT_TRUE(IntroducedTraits[1] && IntroducedTraits[4] && IntroducedTraits[31] && !IntroducedTraits[0]);
    SaveRecord after = Captured();
    after.Energy = before.Energy;  // 57 against 57.9 truncated: both store 57
    ExpectSameGame(after, before);
    // The bed's footprint is marked again and the house is walkable as before.
    EXPECT_EQ(GameWorld.Cells[At(64, 13)].PropSprite, GameWorld.Cells[At(63, 12)].PropSprite);
    EXPECT_EQ(GameWorld.Cells[At(64, 13)].Occupied, 1);
    EXPECT_EQ(GameWorld.HouseCells.size(), 49u + 8u * 7u);
}

TEST_F(SaveTest, SavedPropsThatNoLongerMakeSenseAreSkipped) {
    SaveRecord r = Captured();
    const WorldPoint c = CellCentre(30, 30);
    const double nan = std::nan("");
    r.Props = {{999, c.x, c.y},          // no such type
               {VisitorType, c.x, c.y},  // a person, not a prop
               {ChairType, nan, c.y},
               {TrapType, 1e9, 1e9},  // far off the grid
               {ChairType, c.x, c.y}};
    ASSERT_TRUE(ApplySave(r));
    ASSERT_EQ(StaticProps.size(), 1u);
    EXPECT_EQ(StaticProps.begin()->second->typeIndex, ChairType);
    EXPECT_TRUE(AnimatedProps.empty());
    EXPECT_TRUE(People.empty());
}

TEST_F(SaveTest, FilesThatDoNotFitAreRefusedWithAReasonAndChangeNothing) {
    PlaceRoom(20, 20, 27, 26, 3);
    ASSERT_TRUE(SaveGame("Good.map"));
    std::vector<unsigned char> good;
    ASSERT_TRUE(ReadSaveFile("Good.map", good));

    SaveRecord small;
    small.Width = small.Height = 64;
    small.Cells.assign(64 * 64, SavedCell{3, 0, 0, 0, 0});
    SerialiseSave(small);

    SaveRecord outOfRange;
    ASSERT_TRUE(ParseSave(good, outOfRange));
    outOfRange.Cells[5].Tile = 70000;
    SerialiseSave(outOfRange);

    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"Small.map", small.Buffer, "64 by 64"},
        {"Short.map", std::vector<unsigned char>(good.begin(), good.begin() + long(good.size() / 2)), "damaged"},
        {"Tail.map", std::vector<unsigned char>(good.begin(), good.end() - 1), "damaged"},
        {"Range.map", outOfRange.Buffer, "out of range"},
    };
    // Larger than the largest file the game can write (a prop on every
    // cell), though it begins like a good one: refused unread.
    std::vector<unsigned char> huge = good;
    huge.resize(24 + 20 * 16384 + 24 * 16384 + 262144 + 400 + 1, 0);
    const Case tooLarge = {"Huge.map", huge, "larger than any saved game"};

    Energy = 321;
    const SaveRecord before = Captured();
    for (const Case& c : {cases[0], cases[1], cases[2], cases[3], tooLarge}) {
        ASSERT_TRUE(WriteSaveFile(c.name, c.bytes));
        SaveRecord read;
        EXPECT_FALSE(ReadSave(read, c.name)) << c.name;
        EXPECT_NE(read.Problem.find(c.reason), std::string::npos) << c.name << ": " << read.Problem;
        ClearMessages();
        EXPECT_FALSE(LoadGameAndTell(c.name));
        ASSERT_NE(CurrentMessage(), nullptr);
        EXPECT_EQ(CurrentMessage()->text, read.Problem);
        ExpectSameGame(Captured(), before);
    }
    // A record that was never checked is refused by ApplySave itself.
    EXPECT_FALSE(ApplySave(small));
    EXPECT_NE(small.Problem.find("64 by 64"), std::string::npos);
    ExpectSameGame(Captured(), before);
    EXPECT_EQ(Energy, 321);
}

TEST_F(SaveTest, ADeletedSlotReadsAsEmpty) {
    ASSERT_TRUE(SaveGame("SaveGameA.map"));
    SaveRecord slot;
    ASSERT_TRUE(ReadSave(slot, "SaveGameA.map"));
    DeleteSave(slot);
    EXPECT_FALSE(std::filesystem::exists(SavePath("SaveGameA.map")));
    SaveRecord again;
    EXPECT_FALSE(ReadSave(again, "SaveGameA.map"));
    EXPECT_TRUE(again.Problem.empty());  // an empty slot, not a broken one

    // A record that never had a name deletes nothing.
    ASSERT_TRUE(SaveGame("null"));
    DeleteSave(SaveRecord{});
    EXPECT_TRUE(std::filesystem::exists(SavePath("null")));
}

TEST_F(SaveTest, QuickSaveConfirmsOrSaysWhyItFailedAndNeverBreaksTheOldSave) {
    EXPECT_TRUE(SaveGameAndTell("SaveTest.map"));
    ASSERT_NE(CurrentMessage(), nullptr);
    EXPECT_EQ(CurrentMessage()->text, "Saved, boss.");
    std::vector<unsigned char> old;
    ASSERT_TRUE(ReadSaveFile("SaveTest.map", old));

    // The temporary file cannot be made: the write fails half way.
    std::filesystem::create_directory(SavePath("SaveTest.map.tmp"));
    ClearMessages();
    Energy = 5;
    EXPECT_FALSE(SaveGameAndTell("SaveTest.map"));
    ASSERT_NE(CurrentMessage(), nullptr);
    EXPECT_EQ(CurrentMessage()->text, LastSaveProblem());
    EXPECT_NE(LastSaveProblem().find("could not be saved"), std::string::npos);
    std::vector<unsigned char> now;
    ASSERT_TRUE(ReadSaveFile("SaveTest.map", now));
    EXPECT_EQ(now, old);

    // Without a save directory at all.
    std::filesystem::remove_all(root / "SaveFiles");
    EXPECT_FALSE(SaveGame("SaveGameA.map"));
    EXPECT_FALSE(LoadGameAndTell("SaveGameA.map"));
    ASSERT_NE(CurrentMessage(), nullptr);
    EXPECT_NE(CurrentMessage()->text.find("no saved game"), std::string::npos);
}

TEST_F(SaveTest, QuickLoadPutsTheSavedGameBack) {
    Energy = 777;
    ASSERT_TRUE(SaveGame("SaveTest.map"));
    Energy = 5;
    EXPECT_TRUE(LoadGameAndTell("SaveTest.map"));
    EXPECT_EQ(Energy, 777);
}

TEST_F(SaveTest, ASlotThatIsNotARegularFileIsDamagedAndReadAtOnce) {
    StandInFifo fifo(SavePath("SaveGameA.map").string());
    ASSERT_TRUE(fifo.made());
    SaveRecord read;
    bool loaded = true;
    EXPECT_LT(MillisecondsFor([&] { loaded = ReadSave(read, "SaveGameA.map"); }), 500.0) << "the reader waited";
    EXPECT_FALSE(loaded);
    EXPECT_NE(read.Problem.find("damaged"), std::string::npos) << read.Problem;
    EXPECT_NE(read.Problem.find("not a regular file"), std::string::npos) << read.Problem;
    EXPECT_TRUE(std::filesystem::exists(SavePath("SaveGameA.map"))) << "kept for the player to look at";
}

TEST_F(SaveTest, SavedPropsTheGameCouldNeverHavePlacedAreLeftOutAndCounted) {
    PlaceRoom(20, 20, 27, 26, 3);
    PlaceRoom(40, 20, 47, 26, 3);
    UpdateReachability();
    SaveRecord r = Captured();
    const WorldPoint trap = CellCentre(22, 22), sameRoom = CellCentre(25, 24), otherRoom = CellCentre(44, 23);
    const WorldPoint chair = CellCentre(30, 30);
    r.Props.clear();
    r.Props.push_back({TrapType, trap.x, trap.y});
    r.Props.push_back({TrapType, otherRoom.x, otherRoom.y});  // one trap in each room: both kept
    r.Props.push_back({ChairType, chair.x, chair.y});
    for (int i = 0; i < 100000; ++i) r.Props.push_back({TrapType, trap.x, trap.y});  // stacked on the first
    r.Props.push_back({TrapType, sameRoom.x, sameRoom.y});  // a second in its room, as re-flooring makes: kept
    r.Props.push_back({ChairType, trap.x, trap.y});                                  // a chair on the trap
    r.Props.push_back({ChairType, chair.x, chair.y});                                // two chairs on one cell
    r.Props.push_back({BedType, CellCentre(29, 29).x, CellCentre(29, 29).y});        // a bed over the chair

    EXPECT_LT(MillisecondsFor([&] { ASSERT_TRUE(ApplySave(r)) << r.Problem; }), 5000.0);
    EXPECT_EQ(AnimatedProps.size(), 3u);
    EXPECT_EQ(StaticProps.size(), 1u);
    EXPECT_EQ(r.DroppedProps, 100000 + 3);

    // A well-formed save loses nothing.
    SaveRecord fine = Captured();
    ASSERT_EQ(fine.Props.size(), 4u);
    ASSERT_TRUE(ApplySave(fine));
    EXPECT_EQ(fine.DroppedProps, 0);
    EXPECT_EQ(Captured().Props, fine.Props);
}
