/*
 * Feeds small catalogue texts through the parser and checks the records that come out: tiles,
 * doors, sprites, player traits and rep levels. Each test passes its text to Apply, then looks
 * records up by number through the Find functions or reads the global Catalogue directly. The
 * catalogue and SoundLog are cleared before each test, but several Apply calls inside one test
 * work on the same catalogue, and the door, trait and rep level tests depend on that. SoundLog
 * keeps the order of sound calls, so its checks are also checks of order.
 */
#include "DataFixture.h"

// The member names "plain" and "fancy" play no part in the lookup, which goes by Index. Numbers
// may come as text ("2" reads as 2), fractions are cut and not rounded (12.9 reads as 12), and an
// unknown key such as "Bogus" is no error, since Apply would fail the test on one.
TEST_F(DataTest, TileEntriesReadEveryKeyAndKeepDefaults) {
    Apply(R"J({"Tiles": {
        "plain": {"Index": 3, "Name": "Boards", "Image": "B.png", "Walls": "True", "EnergyRequired": 7},
        "fancy": {"Index": 5, "Image": "F.png", "Checker": "F2.png", "Walls": true, "ImageL": "L.png",
                  "ImageR": "R.png", "Block": true, "RepRequired": "2", "EnergyRequired": 12.9, "Bogus": 1}
    }})J");
    const TileType* plain = FindTileType(3);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Name, "Boards");
    // No key sets HasChecker itself: it follows from whether the entry names a Checker picture.
    EXPECT_FALSE(plain->HasChecker);
    EXPECT_FALSE(plain->Walls);  // only the text "true" is true
    EXPECT_EQ(plain->EnergyRequired, 7);
    EXPECT_EQ(plain->RepRequired, 0);
    const TileType* fancy = FindTileType(5);
    EXPECT_TRUE(fancy->HasChecker);
    EXPECT_EQ(fancy->Checker, "F2.png");
    EXPECT_TRUE(fancy->Walls && fancy->Block);
    EXPECT_EQ(fancy->ImageL, "L.png");
    EXPECT_EQ(fancy->ImageR, "R.png");
    EXPECT_EQ(fancy->RepRequired, 2);
    EXPECT_EQ(fancy->EnergyRequired, 12);
}

TEST_F(DataTest, DoorEntriesReadTheirFramesPlacementAndUpdateInPlace) {
    Apply(R"J({"Doors": [
        {"Index": 2, "Name": "First", "PlacementType": "2X2", "Frames": [4, 7, 12, 15], "Animates": true,
         "Width": 5.5, "Height": 11, "SludgeX_L": -5.2, "SludgeY_R": 6.5, "BrainName": "Swing"},
        {"Index": 1, "Name": "Gate", "PlacementType": "3X3"}
    ]})J");
    DoorType* door = FindDoorType(2);
    ASSERT_NE(door, nullptr);
    // Only the "2X2" text sets this flag; "3X3" on the other door leaves it false.
    EXPECT_TRUE(door->TwoByTwo);
    EXPECT_FALSE(FindDoorType(1)->TwoByTwo);
    // The four Frames entries are, in order, column closed, column open, row closed and row open.
    EXPECT_EQ(door->ColClosedFrame(), 4);
    EXPECT_EQ(door->ColOpenFrame(), 7);
    EXPECT_EQ(door->RowClosedFrame(), 12);
    EXPECT_EQ(door->RowOpenFrame(), 15);
    // -5.2 has no exact binary form, so the check needs the float literal; a double -5.2 would
    // differ from the stored float. 5.5 and 6.5 are exact either way.
    EXPECT_EQ(door->SludgeX_L, -5.2f);
    EXPECT_EQ(door->SludgeY_R, 6.5f);
    EXPECT_EQ(door->Width, 5.5);
    // The door with Index 1 is written second in the text, so "first" here does not mean first
    // read.
    EXPECT_EQ(FirstDoorType(), FindDoorType(1));

    // The same Index again in the base file: same record, new values, texture kept.
    door->Texture = 9;
    door->AssetsLoaded = true;
    Apply(R"({"Doors": [{"Index": 2, "Name": "Second", "Frames": [1, 2]}]})");
    // Comparing addresses proves that the record was updated where it stands, so a DoorType
    // pointer taken before a second Apply stays usable after it.
    EXPECT_EQ(FindDoorType(2), door);
    EXPECT_EQ(door->Name, "Second");
    EXPECT_EQ(door->Texture, 9u);
    EXPECT_FALSE(door->AssetsLoaded);
    // The second entry has no PlacementType, and the flag falls back to false: keys left out of an
    // update return to their defaults and do not keep the older entry's values.
    EXPECT_FALSE(door->TwoByTwo);
    // A short Frames list reads safely: the open frame falls back to closed.
    EXPECT_EQ(door->RowClosedFrame(), 0);
    EXPECT_EQ(door->RowOpenFrame(), 0);
    EXPECT_EQ(door->ColOpenFrame(), 2);
}

TEST_F(DataTest, SpriteEntriesStartFromTheirDefaults) {
    Apply(R"({"Sprites": [{"Index": 7}]})");
    const SpriteType* type = FindSpriteType(7);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->PlacementType, 1);
    EXPECT_EQ(type->ReqEnergy, 5);
    EXPECT_EQ(type->Health, 100.0f);
    EXPECT_EQ(type->Trait, TraitKind::NormalCitizen);
    EXPECT_EQ(type->LeaveHappy, -10);
    EXPECT_EQ(type->LeaveFear, 5);
    EXPECT_EQ(type->LeaveScared, 20);
    EXPECT_EQ(type->IdleNumber, 60);
    EXPECT_EQ(type->TileSpawn, -1);
    EXPECT_EQ(type->BobText, "Not much to say about them.");
    EXPECT_EQ(type->Dialog.at("Fine"), "I Am Fine.");
    EXPECT_EQ(type->Dialog.at("Feared"), "I Am Filled With Fear.");
    EXPECT_EQ(type->Dialog.at("Scared"), "I Am Scared");
    // The table starts with one modifier named "Default", and the Scare-ordered view holds it too.
    ASSERT_EQ(type->ScareModifiers.size(), 1u);
    const ScareModifier& d = type->ScareModifiers.at("Default");
    EXPECT_EQ(d.Scare, 1.0);
    EXPECT_EQ(d.Damage, 1.0);
    EXPECT_EQ(d.Awareness, 1.0);
    EXPECT_EQ(type->ScareModifiersByScare.size(), 1u);
    // Passes only if exactly one of the two is true, so a sprite is either a person or a prop.
    EXPECT_FALSE(type->IsPerson() == type->Prop);
}

TEST_F(DataTest, SpriteEntriesReadTheirListsMapsAndModifiers) {
    Apply(R"J({"Sprites": {"trap": {
        "Index": 301, "Name": "Wardrobe", "Prop": true, "Animates": true, "Frames": [0, 6, 16],
        "SpritesSpawned": [0.25, 3, 0.5, 7, 0.9],
        "Dialog": {"Fine": "Lovely.", "Bored": "Yawn."},
        "ScareModifiers": {"x": {"Name": "Default", "Scare": 20, "Damage": 25, "Awareness": 2},
                           "y": {"Name": "Kids", "Scare": 30, "Damage": 5, "Awareness": 3},
                           "z": {"Name": "Low", "Scare": 0.5, "Damage": 1, "Awareness": 1}},
        "Audio": {"Fire": ["Trap_A_1.wav", "Trap_A_2.wav"]},
        "SludgeY": 7.1, "Health": 55.5, "Width": 10, "Height": 12
    }}})J");
    const SpriteType* type = FindSpriteType(301);
    // The list is read as pairs of a float key and a number: 0.25 gives 3 and 0.5 gives 7. The
    // trailing 0.9 has no partner and is dropped.
    EXPECT_EQ(type->SpritesSpawned, (std::map<float, int>{{0.25f, 3}, {0.5f, 7}}));
    // Dialog is merged over the defaults: "Fine" is replaced, "Scared" keeps its default line and
    // "Bored" is added.
    EXPECT_EQ(type->Dialog.at("Fine"), "Lovely.");
    EXPECT_EQ(type->Dialog.at("Scared"), "I Am Scared");
    EXPECT_EQ(type->Dialog.at("Bored"), "Yawn.");
    EXPECT_EQ(type->ScareModifiers.at("Default").Scare, 20.0);  // replaced, not added
    // Modifiers are keyed by their Name and not by the member names x, y and z. "Default" takes
    // the place of the built-in one, so three entries give three modifiers and not four.
    EXPECT_EQ(type->ScareModifiers.size(), 3u);
    std::vector<std::string> byScare;
    for (const auto& [scare, modifier] : type->ScareModifiersByScare) byScare.push_back(modifier.Name);
    // Ordered by Scare: 0.5, 20, 30. The built-in "Default" with Scare 1.0 must be gone from this
    // view as well, or it would show up between "Low" and the new "Default".
    EXPECT_EQ(byScare, (std::vector<std::string>{"Low", "Default", "Kids"}));
    EXPECT_EQ(type->Frame(2), 16);
    // Position 9 is past the end of the three frames, so the caller's fallback value comes back.
    EXPECT_EQ(type->Frame(9, -1), -1);
    EXPECT_TRUE(type->IsTrap());
    EXPECT_EQ(type->SludgeY, 7.1f);
    EXPECT_EQ(type->Health, 55.5f);
    // The owner's old sounds are released before its new ones are registered.
    EXPECT_EQ(SoundLog,
              (std::vector<std::string>{"free 301", "add Fire Trap_A_1.wav 301", "add Fire Trap_A_2.wav 301"}));
}

TEST_F(DataTest, TraitAndPlacementTextsMapToTheirCodesAndUnknownTextsKeepThePreviousValue) {
    // A text's position in this array is its code, so POLICE is 1. The loop below runs to
    // TraitCount, so a new trait needs its text added here at the matching place.
    const char* traits[] = {"NORMAL_CITIZEN", "POLICE",     "DOCTOR",       "GOTH",   "EXORCIST",
                            "REPORTER",       "SCAREDYCAT", "COUPLE",       "ZOMBIE", "GILDA",
                            "HERO",           "NINJA",      "INVESTIGATOR", "VIVIAN", "GAMER",
                            "RENOVATOR",      "SKEPTIC",    "GHOSTHUNTER",  "IDIOT"};
    for (int code = 0; code < TraitCount; ++code) {
        ASSERT_TRUE(TraitFromText(traits[code]).has_value()) << traits[code];
        EXPECT_EQ(int(*TraitFromText(traits[code])), code);
        EXPECT_STREQ(TraitText(code), traits[code]);
    }
    const char* placements[] = {"1X1",   "1X1LW", "2X2",       "3X3",  "3X2L", "2X1U", "2X1L",
                                "2X1UW", "3X1L",  "3X1LWallR", "3X2U", "6X3L", "2X8"};
    // Placement codes start at 1 where trait codes start at 0, hence the shift by one: "3X3" is
    // the fourth text and has code 4.
    for (int code = 1; code <= PlacementCodeCount; ++code) EXPECT_EQ(PlacementFromText(placements[code - 1]), code);
    // 19 is one past the last trait and 0 is one before the first placement. Both must give an
    // empty text, not a null pointer, which EXPECT_STREQ would tell apart from "".
    EXPECT_STREQ(TraitText(19), "");
    EXPECT_STREQ(PlacementText(0), "");

    testing::internal::CaptureStdout();
    // Repeating a key inside one object makes the parser handle both values in turn, so the known
    // value is already set when the unknown one arrives and must survive it.
    Apply(R"({"Sprites": [{"Index": 1, "Trait": "POLICE", "Trait": "police", "PlacementType": "3X3",
                           "PlacementType": "4X4"}]})");
    std::string printed = testing::internal::GetCapturedStdout();
    // The whole output is compared, so any further print while parsing breaks this check. The
    // placement message ends without a line break.
    EXPECT_EQ(printed, "There is an undefined Trait police\nWHAHWHAH");
    EXPECT_EQ(FindSpriteType(1)->Trait, TraitKind::Police);
    EXPECT_EQ(FindSpriteType(1)->PlacementType, Place3X3);
}

TEST_F(DataTest, ASecondSpriteEntryWithTheSameIndexReplacesTheFirst) {
    Apply(R"({"Sprites": [{"Index": 4, "Name": "First"}, {"Index": 4, "Name": "Second"}]})");
    // The count shows that the second entry did not add a record beside the first, and the empty
    // mod table shows that base entries stay out of it.
    EXPECT_EQ(Catalogue.SpriteTypes.size(), 1u);
    EXPECT_EQ(FindSpriteType(4)->Name, "Second");
    EXPECT_TRUE(Catalogue.ModSpriteTypes.empty());
}

TEST_F(DataTest, PlayerTraitsFillTheirTablePositionsAndGrowWithCopies) {
    Apply(R"J({"PlayerTraits": [
        {"Name": "Wail", "Index": 2, "EnergyReq": 30, "Radius": 5, "Audio": ["b.wav", "a.wav", "b.wav"]}
    ]})J");
    // Index 2 in an empty table needs three places, and the two before it are filled with copies
    // of the same trait.
    ASSERT_EQ(Catalogue.PlayerTraits.size(), 3u);
    for (const PlayerTrait& copy : Catalogue.PlayerTraits) EXPECT_EQ(copy.Name, "Wail");

    // The entries arrive in the order 2, 0, 1, so each must be stored by its Index and not
    // appended.
    Apply(R"J({"PlayerTraits": [
        {"Name": "Wail", "Index": 2, "EnergyReq": 30, "Radius": 5,
         "ScareModifiers": {"a": {"Name": "Kids", "Scare": 3}, "b": {"Name": "Kids", "Scare": 5}}},
        {"Name": "Boo", "Index": 0, "SpecialFactor": "2X2", "Reload": 180},
        {"Name": "Chains", "Description": "Rattle", "Index": "1", "SpecialFactor": "3X3", "IconOffset": 31,
         "x": 5, "ScareModifiers": {"m": {"Name": "Kids", "Scare": 8, "Damage": 2, "Awareness": 1}}}
    ]})J");
    const auto& table = Catalogue.PlayerTraits;
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].Name, "Boo");
    // SpecialFactor is a text in the data and a number in the record: "2X2" gives 1, "3X3" gives
    // 2, and a missing key gives 0.
    EXPECT_EQ(table[0].SpecialFactor, 1);
    EXPECT_EQ(table[0].Reload, 180);
    EXPECT_EQ(table[0].Radius, 2);
    EXPECT_EQ(table[0].BobText, "This ability does not have text");
    EXPECT_EQ(table[0].LastUse, -999999);
    EXPECT_EQ(table[1].Name, "Rattle");  // the unknown key after "Name" renames it
    EXPECT_EQ(table[1].SpecialFactor, 2);
    EXPECT_EQ(table[1].IconOffset, 31);
    EXPECT_EQ(table[1].ScareModifiers.at("Kids").Scare, 8.0);
    EXPECT_EQ(table[1].ScareModifiersByScare.size(), 1u);
    EXPECT_EQ(table[2].Name, "Wail");
    EXPECT_EQ(table[2].SpecialFactor, 0);
    EXPECT_EQ(table[2].EnergyReq, 30);
    // Two modifiers of one name: the table by name keeps the later one, the
    // Scare-ordered view keeps both, as they were read.
    EXPECT_EQ(table[2].ScareModifiers.size(), 1u);
    EXPECT_EQ(table[2].ScareModifiers.at("Kids").Scare, 5.0);
    std::vector<double> byScare;
    for (const auto& [scare, modifier] : table[2].ScareModifiersByScare) byScare.push_back(scare);
    EXPECT_EQ(byScare, (std::vector<double>{3.0, 5.0}));
    // Each occurrence starts by releasing the traits' sounds; duplicates register once.
    std::vector<std::string> first(SoundLog.begin(), SoundLog.begin() + 3);
    // The log covers both Apply calls, and its first three lines come from the first one. The list
    // b, a, b is registered as a, b: sorted, with the repeat dropped. Player traits share the
    // owner number -1.
    EXPECT_EQ(first, (std::vector<std::string>{"free -1", "add Wail a.wav -1", "add Wail b.wav -1"}));
}

TEST_F(DataTest, PlayerTraitsWithAnIndexTheTableCannotHoldAreRefused) {
    testing::internal::CaptureStderr();
    // Apply must still succeed here: a refused trait is reported on stderr but is not a syntax
    // error. Growing the table for the second Index would mean two billion copies of the trait.
    Apply(R"({"PlayerTraits": [{"Name": "Neg", "Index": -1}, {"Name": "Huge", "Index": 2000000000}]})");
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Catalogue.PlayerTraits.empty());
    EXPECT_NE(printed.find("Huge"), std::string::npos);
}

TEST_F(DataTest, RepLevelsAreKeyedByTheirMemberNameAndReadInPairs) {
    Apply(R"J({"RepLevels": {
        "2": {"WoodsSpawn": [0.5, 12, 1.0, 14], "EnergyDrain": 0.04, "Speed": 3},
        "3": {"LowEnergy": 150.7, "MidEnergy": "300", "MaxBadGuy": 0, "BadSpawn": [0.5, 1, 0.5, 2, 0.7],
              "Authorities": [1.0], "RequireMent": 1300, "Influence": 3, "BobText": "Up!", "InfoText": "Info",
              "SpawningInWoods": 260, "NumberBadGuy": 2200, "NumberAuthorities": 900, "MaxAuthGuy": 4}
    }})J");
    const RepLevel* two = FindRepLevel(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->WoodsSpawn, (std::map<float, int>{{0.5f, 12}, {1.0f, 14}}));
    // 999 is the value when the key is missing; level 3 below shows that a written 0 is kept and
    // not taken for a missing key.
    EXPECT_EQ(two->MaxBadGuy, 999);
    EXPECT_EQ(two->MaxAuthGuy, 999);
    EXPECT_EQ(two->LowEnergy, 100.0);
    EXPECT_EQ(two->MidEnergy, 200.0);
    EXPECT_EQ(two->EnergyDrain, 0.04);
    const RepLevel* three = FindRepLevel(3);
    // The energy limits are compared as doubles, yet the fraction is cut on reading: 150.7 becomes
    // 150.
    EXPECT_EQ(three->LowEnergy, 150.0);
    EXPECT_EQ(three->MidEnergy, 300.0);
    EXPECT_EQ(three->MaxBadGuy, 0);
    // Of the pairs (0.5, 1) and (0.5, 2) the later one wins because the keys are equal, and the
    // lone 0.7 is dropped. Authorities holds just one number, so it yields no pair at all.
    EXPECT_EQ(three->BadSpawn, (std::map<float, int>{{0.5f, 2}}));
    EXPECT_TRUE(three->Authorities.empty());
    EXPECT_EQ(three->RequireMent, 1300);
    EXPECT_EQ(three->NumberAuthorities, 900);

    // A new occurrence of the section starts from an empty table.
    Apply(R"({"RepLevels": {"0": {}}})");
    // An empty object still creates its level, which is why one record remains, for level 0.
    EXPECT_EQ(Catalogue.RepLevels.size(), 1u);
    EXPECT_EQ(FindRepLevel(2), nullptr);
}
