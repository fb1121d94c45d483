/*
 * These tests feed small JSON texts through the catalogue loader and check what ends up in the
 * global Catalogue. Most go through the fixture's Apply, which takes text directly. Tests about
 * missing files, broken files and mods write real files and call LoadCatalogue, so path handling
 * and problem reporting run too. The mod test depends on order: base load, asset step that takes
 * the base copies, mod load, then restore and reload. Catalogue, SoundLog and QuitRequested are
 * shared globals that the fixture resets before each test.
 */
#include "DataFixture.h"
#include "data/JsonValues.h"
#include "platform/ProblemBox.h"

TEST(JsonValues, ConvertLikeTheCLibrary) {
    struct Case {
        const char* text;
        int asInt;
        double asReal;
        bool asBool;
    };
    // Conversion reads the leading number and drops the rest: " 12x" skips the blank and gives 12,
    // "2.7" cuts to 2, and text without a leading number gives 0. The eleven-digit value is
    // clamped to the largest int, while the real conversion keeps it whole. Only the exact
    // lower-case "true" is a true bool, so "1" and "True" are false.
    const Case cases[] = {
        {"2.7", 2, 2.7, false},  {"-3", -3, -3.0, false}, {" 12x", 12, 12.0, false},
        {"abc", 0, 0.0, false},  {"", 0, 0.0, false},     {"true", 0, 0.0, true},
        {"True", 0, 0.0, false}, {"1", 1, 1.0, false},    {"99999999999", 2147483647, 99999999999.0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextToInt(c.text), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(TextToReal(c.text), c.asReal) << c.text;
        EXPECT_EQ(TextToBool(c.text), c.asBool) << c.text;
    }
}

TEST(JsonValues, ListsReadFromArraysAndObjectsAlikeAndPairsDropAnOddLastValue) {
    JsonTree tree;
    std::string error;
    ASSERT_TRUE(ParseJsonText(R"({"a": [1, 2, 3], "o": {"x": 4, "y": "5"}, "s": 7,
                                  "p": [0.25, 3, 0.5, 7, 0.9], "d": [0.5, 1, 0.5, 2], "one": [0.5]})",
                              tree, error));
    EXPECT_EQ(NodeInts(tree.get_child("a")), (std::vector<int>{1, 2, 3}));
    // An object is read by its member values in written order with the names ignored, and the text
    // "5" converts like a number.
    EXPECT_EQ(NodeInts(tree.get_child("o")), (std::vector<int>{4, 5}));
    // A plain value has no children, so it yields an empty list and not a list of one.
    EXPECT_TRUE(NodeInts(tree.get_child("s")).empty());
    // Values pair up as threshold then index: 0.25 with 3 and 0.5 with 7. The trailing 0.9 has no
    // partner and is dropped.
    EXPECT_EQ(NodePairs(tree.get_child("p")), (std::map<float, int>{{0.25f, 3}, {0.5f, 7}}));
    // When a threshold repeats, the later pair wins, so 0.5 ends at 2 and not 1.
    EXPECT_EQ(NodePairs(tree.get_child("d")), (std::map<float, int>{{0.5f, 2}}));
    EXPECT_TRUE(NodePairs(tree.get_child("one")).empty());
}

// Repeated sections behave differently. A second Tooltips replaces the first, a second
// TranslationMatrix merges into it, and Meta sets single constants. Section names count only at
// the root, so the Tooltips inside SomethingElse must have no effect.
TEST_F(DataTest, SmallSectionsFollowTheirStartOfOccurrenceRules) {
    Apply(R"J({
        "Tooltips": ["one", "two"],
        "Tooltips": {"a": "three", "b": "four", "c": "three"},
        "TranslationMatrix": {"HELLO": "Hi", "BYE": "Bye"},
        "TranslationMatrix": {"HELLO": "Hello again"},
        "Meta": {"StartingEnergy": 150.9, "ReputationBuffer": "-7.8", "ReputationDrain": 0.25,
                 "GildaDrain": 0.1, "TUT_POLICE": "18", "Unknown": 5, "CostToAwareness": "x"},
        "SomethingElse": {"Tooltips": ["ignored"]}
    })J");
    EXPECT_EQ(Catalogue.Tooltips, (std::set<std::string>{"four", "three"}));
    // The set keeps texts sorted and unique, so position 0 is "four" although "three" was written
    // first, and the repeated "three" takes one place.
    EXPECT_EQ(TooltipAt(0), "four");
    // Two texts remain, so 2 is the first position past the end and answers with an empty text.
    EXPECT_EQ(TooltipAt(2), "");
    EXPECT_EQ(Catalogue.TranslationMatrix["HELLO"], "Hello again");
    // BYE appears only in the first occurrence and must survive the second.
    EXPECT_EQ(Catalogue.TranslationMatrix["BYE"], "Bye");
    const TraitConstants& c = Catalogue.Constants;
    EXPECT_EQ(c.StartingEnergy, 150);
    // Whole-number constants are cut toward zero: "-7.8" becomes -7, not -8, and 150.9 becomes
    // 150.
    EXPECT_EQ(c.ReputationBuffer, -7);
    EXPECT_DOUBLE_EQ(c.ReputationDrain, 0.25);
    // No CurrentReputationDrain key is given above; the value follows ReputationDrain when that is
    // read.
    EXPECT_DOUBLE_EQ(c.CurrentReputationDrain, 0.25);
    EXPECT_EQ(c.GildaDrain, 0.1f);
    EXPECT_EQ(c.TutPolice, 18);
    EXPECT_EQ(c.CostToAwareness, 0.0);  // a value that does not convert gives 0
    // Keys never given keep their program-start defaults.
    EXPECT_EQ(c.GamerRadius, 2);
    EXPECT_EQ(c.GhostHunterKillTime, 600);
    EXPECT_EQ(c.TutTeenagerA, 22);
    double value = 0;
    EXPECT_TRUE(TraitConstantByName(c, "StartingEnergy", value));
    EXPECT_EQ(value, 150.0);
    // A name that stands for no constant is refused even though Meta contained a key with that
    // name.
    EXPECT_FALSE(TraitConstantByName(c, "Unknown", value));
}

// Trees comes before Sprites in the text, so the listed indexes must still reach types that are
// created afterwards.
TEST_F(DataTest, TreesFlagExactlyTheListedTypesAndAnEmptyListClearsThem) {
    Apply(R"J({
        "Trees": [2, 3, 99],
        "Sprites": {"a": {"Index": 1}, "b": {"Index": 2, "Prop": true}, "c": {"Index": 3, "Prop": true}}
    })J");
    EXPECT_FALSE(FindSpriteType(1)->IsTree);
    EXPECT_TRUE(FindSpriteType(2)->IsTree);
    EXPECT_TRUE(FindSpriteType(3)->IsTree);
    EXPECT_TRUE(IsTreeIndex(99));  // names no type; kept, flags nothing

    Apply(R"({"Trees": []})");
    EXPECT_TRUE(Catalogue.TreeIndexes.empty());
    // The second text defines no sprites, so these are the types from the first one. An emptied
    // list has to take the flag off types that already exist.
    for (int index : {1, 2, 3}) EXPECT_FALSE(FindSpriteType(index)->IsTree) << index;
}

TEST_F(DataTest, AnEmptyRootChangesNothing) {
    Apply(R"({"Tooltips": ["tip"], "Tiles": [{"Index": 4}], "Meta": {"StartingEnergy": 10}})");
    Apply("{}");
    EXPECT_EQ(Catalogue.Tooltips.size(), 1u);
    EXPECT_NE(FindTileType(4), nullptr);
    EXPECT_EQ(Catalogue.Constants.StartingEnergy, 10);
}

TEST_F(DataTest, AParseFailureAppliesNothingAndShowsTheReadersMessage) {
    Write("Sprites.json", R"({"Tooltips": ["kept"]})");
    ASSERT_TRUE(LoadCatalogue());
    // Valid sections before the fault must not be applied either.
    std::string broken =
        Write("Broken/ModData.json", R"({"Tooltips": ["new"], "Meta": {"StartingEnergy": 5}, "Sprites": {)");
    // The test compares the problem count with its value beforehand, so it does not depend on the
    // count starting at zero.
    int before = ProblemsShown();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadCatalogue(broken));
    std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ProblemsShown(), before + 1);
    EXPECT_FALSE(QuitRequested);  // a broken mod is skipped, the game goes on
    EXPECT_EQ(Catalogue.Tooltips, (std::set<std::string>{"kept"}));
    // The kept base file sets no Meta, so 0 shows that the 5 from the broken text never arrived.
    EXPECT_EQ(Catalogue.Constants.StartingEnergy, 0);
    const std::string prefix = "There is an issues with the " + broken + " file - ";
    ASSERT_NE(shown.find(prefix), std::string::npos) << shown;
    // The reader's own words follow the dash (it names the file and line).
    EXPECT_GT(shown.size(), shown.find(prefix) + prefix.size() + 5);
    // The number in brackets is the line of the fault; the broken text is written on one line,
    // hence 1.
    EXPECT_NE(shown.find("ModData.json(1)"), std::string::npos) << shown;

    // A broken base file ends the game: there is nothing to play without it.
    Write("Sprites.json", R"({"Tooltips": ["changed"], )");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadCatalogue());
    // Ends the capture and discards the text; only the quit flag and the kept catalogue matter
    // here.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(QuitRequested);
    // Even when the base file fails, the previously loaded contents stay as they were.
    EXPECT_EQ(Catalogue.Tooltips, (std::set<std::string>{"kept"}));
}

// Nothing has been written to the scratch directory, so the base file cannot be found. With no
// path passed in, the message says "null" where a mod's path would stand.
TEST_F(DataTest, AMissingBaseFileIsReportedAndFailsWithThePathNull) {
    int before = ProblemsShown();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadCatalogue());
    std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ProblemsShown(), before + 2);  // the missing asset, then the failed parse
    EXPECT_TRUE(QuitRequested);
    EXPECT_NE(shown.find("There is an issues with the null file - "), std::string::npos) << shown;
}

TEST_F(DataTest, ModFilesMarkTheirRecordsAndRevertingBringsTheBaseBack) {
    Write("Sprites.json", R"J({
        "TranslationMatrix": {"GREETING": "Base hello"},
        "Sprites": {"p": {"Index": 5, "Name": "Base Person"}},
        "Tiles": {"t": {"Index": 4, "Name": "Base Floor"}},
        "Doors": {"d": {"Index": 0, "Name": "Base Door", "Width": 5, "TextureName": "Door.png"}},
        "Tooltips": ["base tip"]
    })J");
    ASSERT_TRUE(LoadCatalogue());
    // This must run before the mod loads, because the base copies it takes are what
    // RestoreBaseTypes later puts back.
    ASSERT_TRUE(StepAssetLoading());  // no window: no pictures, but the base copies are taken
    // Without a window no texture gets loaded, so the test sets the loaded state itself to see
    // what the mod and the revert do to it.
    Catalogue.DoorTypes[0]->Texture = 77;
    Catalogue.DoorTypes[0]->AssetsLoaded = true;
    // The address is remembered to check that reverting brings back the same record, not an equal
    // copy.
    SpriteType* base = FindSpriteType(5);

    std::string mod = Write("Mods/Spooky/ModData.json", R"J({
        "Info": {"Name": "Spooky"},
        "TranslationMatrix": {"GREETING": "Mod hello"},
        "Sprites": {"p": {"Index": 5, "Name": "Mod Person"}, "q": {"Index": 6, "Name": "New Person"}},
        "Doors": {"d": {"Index": 0, "Name": "Mod Door", "Width": 9, "TextureName": "Other.png"}},
        "Tooltips": ["mod tip"]
    })J");
    ASSERT_TRUE(LoadCatalogue(mod));
    EXPECT_EQ(Catalogue.TranslationMatrix["GREETING"], "Mod hello");
    EXPECT_EQ(FindSpriteType(5)->Name, "Mod Person");
    EXPECT_TRUE(FindSpriteType(5)->FromMod);
    // A mod record remembers the folder that holds its ModData.json, not the path of the file
    // itself.
    EXPECT_EQ(FindSpriteType(5)->SourceFolder, (assets / "Mods" / "Spooky").string());
    // Both count as mod types: 5, which overrides a base type, and 6, which is new.
    EXPECT_EQ(Catalogue.ModSpriteTypes.size(), 2u);
    const DoorType* door = FindDoorType(0);
    EXPECT_EQ(door->Name, "Mod Door");
    EXPECT_EQ(door->Width, 9);
    EXPECT_EQ(door->Texture, 77u);  // the loaded texture stays
    // The update clears the loaded flag but leaves the old texture number in place, so a door can
    // hold a texture while still waiting for its assets.
    EXPECT_FALSE(door->AssetsLoaded);

    // Reverting: base copies back, mod records forgotten, small sections re-read.
    RestoreBaseTypes();
    ASSERT_TRUE(ReloadBaseSections());
    EXPECT_EQ(FindSpriteType(5), base);
    EXPECT_EQ(FindSpriteType(5)->Name, "Base Person");
    // Index 6 came only from the mod, so nothing remains under it after the revert.
    EXPECT_EQ(FindSpriteType(6), nullptr);
    EXPECT_EQ(FindDoorType(0)->Name, "Base Door");
    EXPECT_EQ(FindDoorType(0)->Width, 5);
    EXPECT_EQ(FindDoorType(0)->Texture, 77u);
    EXPECT_TRUE(Catalogue.ModSpriteTypes.empty() && Catalogue.ModDoorTypes.empty());
    EXPECT_EQ(Catalogue.TranslationMatrix["GREETING"], "Base hello");
    EXPECT_EQ(Catalogue.Tooltips, (std::set<std::string>{"base tip"}));
    // The mod's sounds for Index 5 and 6 are released and the base type's are back.
    EXPECT_EQ(SoundLog.back(), "free 6");
}

// Sprites, Tiles and Doors are passed over because a revert restores those from the base copies;
// the smaller sections are read from the file again.
TEST_F(DataTest, ReloadBaseSectionsSkipsTheLargeSections) {
    Write("Sprites.json", R"J({
        "Sprites": {"p": {"Index": 5}}, "Tiles": {"t": {"Index": 3}}, "Doors": {"d": {"Index": 1}},
        "RepLevels": {"0": {"Influence": 2}}, "Trees": [5]
    })J");
    ASSERT_TRUE(ReloadBaseSections());
    EXPECT_TRUE(Catalogue.SpriteTypes.empty());
    EXPECT_TRUE(Catalogue.TileTypes.empty());
    EXPECT_TRUE(Catalogue.DoorTypes.empty());
    EXPECT_EQ(FindRepLevel(0)->Influence, 2);
    // The index is listed as a tree although the skipped Sprites section left no type 5 to flag.
    EXPECT_TRUE(IsTreeIndex(5));
}

TEST_F(DataTest, TileTableHasASlotPerIndexAndLookupsAnswerNothingOutsideIt) {
    Apply(R"({"Tiles": [{"Index": 0}, {"Index": 4, "Name": "Floor"}, {"Index": -2}, {"Index": 2000000000}]})");
    // The highest index that gets a slot is 4, which makes five slots, 0 to 4. Neither -2 nor
    // 2000000000 may change that size.
    EXPECT_EQ(Catalogue.TileTable.size(), 5u);
    EXPECT_EQ(FindTileType(4)->Name, "Floor");
    // Index 2 lies inside the table but no tile claimed it, so the slot is empty. Index 5 below is
    // the first one past the end.
    EXPECT_EQ(FindTileType(2), nullptr);
    EXPECT_NE(FindTileType(-2), nullptr);  // no slot, found through the map
    EXPECT_EQ(FindTileType(5), nullptr);
    EXPECT_NE(FindTileType(2000000000), nullptr);  // too far for the table, still found
    // The other lookups answer null on an empty catalogue as well, so callers have to check the
    // result.
    EXPECT_EQ(FindPlayerTrait(0), nullptr);
    EXPECT_EQ(FindRepLevel(3), nullptr);
    EXPECT_EQ(FirstDoorType(), nullptr);
    EXPECT_EQ(FindTranslation("NOPE"), nullptr);
}

TEST_F(DataTest, AFileNestedTooDeeplyIsRefusedLikeAnyOtherBadFile) {
    // The brackets are balanced and the text is well formed, so depth is the only reason to refuse
    // it.
    std::string deep = R"({"Tooltips": ["x"], "Meta": )" + std::string(200000, '[') + std::string(200000, ']') + "}";
    std::string path = Write("Deep/ModData.json", deep);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadCatalogue(path));
    std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("nested more than"), std::string::npos) << shown;
    // Tooltips stands before the deep value, yet it is not applied: the refusal covers the whole
    // file.
    EXPECT_TRUE(Catalogue.Tooltips.empty());
    // Brackets inside texts are only text.
    Apply(R"({"Tooltips": [")" + std::string(1000, '[') + R"("]})");
    // All 1000 brackets arrive as one tooltip, so the depth check must not count characters inside
    // quoted text.
    EXPECT_EQ(Catalogue.Tooltips.begin()->size(), 1000u);
}
