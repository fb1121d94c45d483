// The game's own catalogue, content/Sprites.json, against the rules a
// complete, playable game needs.
#include <cmath>
#include <regex>

#include "DataFixture.h"
#include "data/JsonValues.h"
#include "platform/ProblemBox.h"

namespace {
// Keys are looked up letter for letter, odd spellings and apostrophes included, so correcting one
// here without changing the catalogue makes the lookup fail. A key that is not listed is not
// checked.
const char* const PhraseKeys[] = {
    "ALREADY_A_TRAP_IN_ROOM",
    "AWARENESS_ALMOST_TO_HIGH",
    "BLAST_IT'S_AN_EXORCIST",
    "BOB_GAME_OPENING",
    "BULLDOZER_BE_COMING",
    "BY_CLICKING_AND_DRAGGING",
    "CLICK_ON_THE_END",
    "COPS_BE_COMING",
    "ENERGY_GETTING_LOW",
    "EXCELLENT_YOU'VE_PLACED_A_SCARE_TRAP",
    "EXORCIST_IN_THE_HOUSE",
    "GAMER_IN_THE_HOUSE",
    "GHOSTHUNTER_IN_THE_HOUSE",
    "GILDA_IN_HOUSE",
    "GRASS_AND_PATH_ARE_FREE",
    "GREAT_NOW_JUST_CLICK_ON_A_WALL",
    "LEVEL_TO_LOW",
    "MESSAGE_TRAP_DOWN",
    "NEAR_WALL",
    "NEED_MORE_PROP_VALUE",
    "NEED_MORE_TRAPS_A",
    "NEED_SPEND_MORE_ON_TILES",
    "NOT_DOOR_MODE",
    "NOT_ENOUGH_ENERGY",
    "NOT_INSIDE",
    "NOT_INSIDE_HOUSE",
    "NOW_DOOR'S_DON'T_COST_ANY_ENERGY",
    "NO_HOUSE",
    "ONLY_PLACE_TILES_NEXT_TO_A_HOUSE",
    "OPENING_TUTORIAL_TEXT",
    "PLACE_THE_TRAP_INSIDE_YOUR_HOUSE",
    "PLACE_THREE_PROPS_AROUND",
    "PLEASE_DON'T_PLACE_DOORS",
    "PLEASE_WAIT_RELOAD_TRAP",
    "POLICE_IN_THE_HOUSE",
    "PRESS_ESC_TO_SKIP",
    "PRESS_F1_FOR",
    "PRESS_RIGHT_CLEAR",
    "RENOVATOR_IN_THE_HOUSE",
    "REPORTER_IN_THE_HOUSE",
    "ROOM_WRONG_SIZED",
    "SAVE_THE_GAME",
    "SCARED_THE_KIDS",
    "SCARE_THE_EXORCIST",
    "SCARE_THE_EXORCIST_AGAIN",
    "SEE_YOU_MEAT_BAGS",
    "SELECT_A_SCARE_TRAP_FROM",
    "SELECT_A_TILE_FROM_BELOW",
    "SELECT_YOUR_SCARE_TYPE_FROM",
    "SHE_DIES_WELL_IT'S_SORT_OF_FUNNY",
    "SPACE_OCCUPIED",
    "THAT_ROOM_IS_TO_SMALL",
    "THAT_WAS_ABSOLUTELY_HILARIOUS",
    "THEY_GOT_AWAY",
    "THE_FUZZ",
    "THE_ROOM_IS_X_BY_X",
    "THIS_IS_DOOR_MODE",
    "THIS_IS_NO_TILE_MODE",
    "THIS_IS_THE_TILE_MODE",
    "TILE_MODE_FROM_THE_BAR",
    "TRAIT_COUPLE",
    "TRAIT_DOCTOR",
    "TRAIT_EXORCIST",
    "TRAIT_GAMER",
    "TRAIT_GHOSTHUNTER",
    "TRAIT_GILDA",
    "TRAIT_GOTH",
    "TRAIT_IDIOT",
    "TRAIT_INVESTIGATOR",
    "TRAIT_NINJA",
    "TRAIT_POLICE",
    "TRAIT_RENOVATOR",
    "TRAIT_REPORTER",
    "TRAIT_SCAREDYCAT",
    "TRAIT_SKEPTIC",
    "TRAIT_VIVIAN",
    "TRAIT_ZOMBIE",
    "USE_THE_RIGHT_MOUSE_BUTTON",
    "VIVIAN_IN_THE_HOUSE",
    "YAY_YOU'VE_MADE_A_ROOM",
    "YOU_CAN'T_PLACE_TILES_HERE",
    "YOU_CAN_MAKE_A_NEW_HOUSE",
    "YOU_HAVE_TO_MUCH_AWARENESS",
    "YOU_MAY_ONLY_PLACE_ONE_DOOR",
    "ZOMBIE_IN_THE_HOUSE",
};

// Looked up in the raw JSON tree rather than in the loaded constants, since a number in a struct
// cannot tell whether the file supplied it.
const char* const MetaKeys[] = {
    "CoupleRadius",     "CoupleBoost",         "DoctorRadius",        "ExorcistDrain",  "GamerRadius",
    "GhostHunterDrain", "GhostHunterKillArea", "GhostHunterKillTime", "GildaDrain",     "InvestigatorDrain",
    "NinjaRadius",      "NinjaKillTime",       "NinjaRepGain",        "PoliceDrain",    "PoliceRadius",
    "SkepticDrain",     "RenovatorRadius",     "ReporterDrain",       "VivianRadius",   "ZombieRadius",
    "StartingEnergy",   "ReputationBuffer",    "ReputationDrain",     "TUT_TEENAGER_A", "TUT_TEENAGER_B",
    "TUT_EXORCIST",     "TUT_POLICE",          "CostToAwareness",
};

// Points into the source tree, so the tests read the catalogue kept there and not a copy made for
// the fixture.
const std::string ContentFile = std::string(WRAITHLY_SOURCE_DIR) + "/content/Sprites.json";

// An index that names no type gives false instead of a crash. Negative indexes are not persons
// even when their type is no prop, and the loops over persons below skip them in the same way.
bool IsPersonType(int index) {
    const SpriteType* type = FindSpriteType(index);
    return type && !type->Prop && index >= 0;
}

// Every threshold table: ascending cumulative chances that end at 1, each
// naming a type that exists.
void ExpectSpawnTable(const std::map<float, int>& table, const std::string& what, bool persons = true) {
    // A fatal check leaves this helper but not the test that called it. It has to come first,
    // because begin() and rbegin() of an empty map may not be dereferenced.
    ASSERT_FALSE(table.empty()) << what;
    // The map keeps its thresholds sorted, so looking at both ends is enough. Keys 0.3 and 1 mean
    // a 30% and a 70% chance. A first key of 0 would give its type no share, and a last key below
    // 1 would leave high rolls without a type.
    EXPECT_GT(table.begin()->first, 0.0f) << what;
    EXPECT_GE(table.rbegin()->first, 1.0f) << what;
    for (const auto& [threshold, index] : table) {
        EXPECT_NE(FindSpriteType(index), nullptr) << what << " names " << index;
        EXPECT_TRUE(!persons || IsPersonType(index)) << what << " names the non-person " << index;
    }
}

// Each search starts one character after the last hit, so "%%" counts as two when looking for "%".
int CountFormats(const std::string& text, const std::string& format) {
    int count = 0;
    for (size_t at = text.find(format); at != std::string::npos; at = text.find(format, at + 1)) ++count;
    return count;
}
}  // namespace

// Loads the real catalogue afresh before each test. The base fixture is set up first and the asset
// directory is pointed at the content folder after it, so that the override is the setting in
// force when the catalogue is read. A fatal failure here keeps the test body from running on a
// half-loaded catalogue.
class Content : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        OverrideAssetDirectory(std::string(WRAITHLY_SOURCE_DIR) + "/content");
        // The problem counter is compared with its earlier value, so a load that succeeds but
        // still complains fails as well, while problems counted before it do not matter.
        int before = ProblemsShown();
        ASSERT_TRUE(LoadCatalogue());
        ASSERT_EQ(ProblemsShown(), before);
    }
};

TEST_F(Content, TunesEveryMetaConstant) {
    JsonTree root;
    std::string error;
    ASSERT_TRUE(ParseJsonFile(ContentFile, root, error)) << error;
    const JsonTree& meta = root.get_child("Meta");
    // A count of exactly one refuses a missing key and a repeated one.
    for (const char* key : MetaKeys) EXPECT_EQ(meta.count(key), 1u) << key;
    const TraitConstants& c = Catalogue.Constants;
    EXPECT_GT(c.StartingEnergy, 0);
    EXPECT_GT(c.ReputationBuffer, 0);
    EXPECT_GT(c.ReputationDrain, 0);
    EXPECT_GT(c.NinjaKillTime, 0);  // a period: zero would switch the ninja off
    EXPECT_GT(c.GhostHunterKillTime, 0);
    EXPECT_EQ(FindSpriteType(c.TutTeenagerA)->Trait, TraitKind::NormalCitizen);
    EXPECT_EQ(FindSpriteType(c.TutTeenagerB)->Trait, TraitKind::NormalCitizen);
    EXPECT_EQ(FindSpriteType(c.TutExorcist)->Trait, TraitKind::Exorcist);
    EXPECT_EQ(FindSpriteType(c.TutPolice)->Trait, TraitKind::Police);
    // The exact indexes are pinned as well as the traits, because other tests here name 17, 22 and
    // 24 directly. The lesson's exorcist has to stay at 30, apart from the town's at 29.
    EXPECT_EQ(c.TutTeenagerA, 22);
    EXPECT_EQ(c.TutTeenagerB, 24);
    EXPECT_EQ(c.TutExorcist, 30);
    EXPECT_EQ(c.TutPolice, 17);
}

// The lesson's exorcist is the town's exorcist in looks and manner, but a
// player who Boos her whenever she is in reach finishes her in a handful of
// Boos (the one that first sends her off included), and she never turns up
// outside the lesson.
TEST_F(Content, TheLessonsExorcistLooksTheSameAndFallsToAHandfulOfBoos) {
    const SpriteType* lesson = FindSpriteType(Catalogue.Constants.TutExorcist);
    const SpriteType* town = FindSpriteType(29);
    ASSERT_NE(lesson, nullptr);
    ASSERT_NE(town, nullptr);
    // Compares addresses: the two must be separate entries, or the lesson could not have a health
    // of its own and the equal looks below would prove nothing.
    ASSERT_NE(lesson, town);
    EXPECT_EQ(lesson->Name, town->Name);
    EXPECT_EQ(lesson->TextureName, town->TextureName);
    EXPECT_EQ(lesson->JsonName, town->JsonName);
    EXPECT_EQ(lesson->Frames, town->Frames);
    EXPECT_EQ(lesson->Trait, TraitKind::Exorcist);

    const PlayerTrait* boo = FindPlayerTrait(0);
    ASSERT_NE(boo, nullptr);
    // The damage of one Boo is the trait's default damage times the target's default modifier.
    // With 2 and 0.5 a Boo takes 1, and a health of 7.5 needs ceil(7.5) = 8 Boos, inside the 6 to
    // 10 allowed.
    const double perBoo = boo->ScareModifiers.at("Default").Damage * lesson->ScareModifiers.at("Default").Damage;
    // Fatal, because the next step divides by it; a target that takes no damage would have no
    // finite count.
    ASSERT_GT(perBoo, 0.0);
    const int boos = static_cast<int>(std::ceil(lesson->Health / perBoo));
    EXPECT_GE(boos, 6) << "a chase of one Boo teaches nothing";
    EXPECT_LE(boos, 10) << lesson->Health << " health at " << perBoo << " a Boo";

    for (const auto& [number, level] : Catalogue.RepLevels)
        for (const std::map<float, int>* table : {&level.WoodsSpawn, &level.BadSpawn, &level.Authorities})
            for (const auto& entry : *table) EXPECT_NE(entry.second, lesson->Index) << "level " << number;
}

TEST_F(Content, HasTheStartingTilesAndSixHouseFloorsWithWalls) {
    // Fatal, since tile 4 is dereferenced at the end of the test without another check.
    for (int index : {0, 1, 2, 4}) ASSERT_NE(FindTileType(index), nullptr) << index;
    int houseFloors = 0, checkered = 0, freeAtStart = 0;
    for (const auto& [index, tile] : Catalogue.TileTypes) {
        EXPECT_FALSE(tile->Image.empty()) << tile->Name;
        // Indexes below 3 are ground: no walls and no energy cost. From 3 upwards a tile counts as
        // a house floor and needs walls, both wall pictures and a price, so a new ground tile with
        // a higher index would fail here.
        if (index < 3) {
            EXPECT_FALSE(tile->Walls) << tile->Name;
            EXPECT_EQ(tile->EnergyRequired, 0) << tile->Name;
            continue;
        }
        ++houseFloors;
        EXPECT_TRUE(tile->Walls) << tile->Name;
        EXPECT_FALSE(tile->ImageL.empty() || tile->ImageR.empty()) << tile->Name;
        EXPECT_GT(tile->EnergyRequired, 0) << tile->Name;
        // Adding a bool counts the tiles for which it is true. In the next line == binds tighter
        // than +=, so that one counts comparisons too.
        checkered += tile->HasChecker;
        freeAtStart += tile->RepRequired == 0;
    }
    EXPECT_GE(houseFloors, 6);
    EXPECT_GE(checkered, 1);
    EXPECT_GE(freeAtStart, 1);  // the tutorial asks for a floor at level 0
    EXPECT_EQ(FindTileType(4)->RepRequired, 0);
}

TEST_F(Content, HasThreeAnimatedDoorsThatSwingFromClosedToOpen) {
    ASSERT_GE(Catalogue.DoorTypes.size(), 3u);
    for (const auto& [index, door] : Catalogue.DoorTypes) {
        EXPECT_TRUE(door->Animates) << door->Name;
        // The length is fatal so that a short list stops the test before the frame accessors below
        // are used.
        ASSERT_EQ(door->Frames.size(), 4u) << door->Name;
        // The swing runs from the closed frame up to the open one, so the order matters. Equal
        // numbers pass, which allows a door that does not move in that direction.
        EXPECT_LE(door->ColClosedFrame(), door->ColOpenFrame()) << door->Name;
        EXPECT_LE(door->RowClosedFrame(), door->RowOpenFrame()) << door->Name;
        EXPECT_GT(door->Width, 0) << door->Name;
        EXPECT_GT(door->Height, 0) << door->Name;
        EXPECT_FALSE(door->TextureName.empty() || door->JsonName.empty()) << door->Name;
    }
}

TEST_F(Content, HasAPersonForEveryTraitEachReadyToScreamAndDie) {
    ASSERT_NE(FindSpriteType(GhostTypeIndex), nullptr);
    ASSERT_NE(FindSpriteType(BulldozerTypeIndex), nullptr);
    EXPECT_EQ(FindSpriteType(17)->Trait, TraitKind::Police);
    EXPECT_EQ(FindSpriteType(29)->Trait, TraitKind::Exorcist);
    EXPECT_TRUE(IsPersonType(22) && IsPersonType(24));

    std::set<int> traits;
    for (const auto& [index, type] : Catalogue.SpriteTypes) {
        if (type->Prop || index < 0) continue;
        // A set keeps one entry per trait however many persons share it, so its size at the end
        // counts the different traits that are covered.
        traits.insert(int(type->Trait));
        SCOPED_TRACE(type->Name);
        EXPECT_TRUE(type->Animates);
        ASSERT_EQ(type->Frames.size(), size_t(PersonFrameListLength));
        EXPECT_TRUE(std::is_sorted(type->Frames.begin(), type->Frames.end()));
        // Sorted order still allows equal neighbours, and an animation that starts where the next
        // one starts has no frames. Starts of 0, 8, 8 pass the check above and fail here. The step
        // to animation + 1 also needs an entry after the idle animation, which marks its end.
        for (int animation = AnimWalkUpLeft; animation <= AnimIdle; ++animation)
            EXPECT_LT(type->Frame(animation), type->Frame(animation + 1)) << "animation " << animation;
        // Indexing with [] turns a missing key into an empty entry, so an absent sound or mood is
        // reported here as an empty one.
        EXPECT_FALSE(type->Audio["Scream"].empty());
        EXPECT_FALSE(type->Audio["Die"].empty());
        for (const char* mood : {"Fine", "Feared", "Scared"}) EXPECT_FALSE(type->Dialog[mood].empty());
        EXPECT_NE(type->Dialog["Fine"], "I Am Fine.");
        // A default-built type holds the stock introduction, so equality would mean that the
        // catalogue did not write one for this person.
        EXPECT_NE(type->BobText, SpriteType{}.BobText);
        EXPECT_GT(type->BobText.size(), 60u);  // an introduction worth reading
        EXPECT_EQ(type->ScareModifiers.count("Default"), 1u);
        EXPECT_GT(type->Health, 0.0f);
    }
    EXPECT_EQ(traits.size(), size_t(TraitCount));
}

TEST_F(Content, CouplesArriveOnNeighbouringIndexes) {
    int couples = 0;
    for (auto it = Catalogue.SpriteTypes.begin(); it != Catalogue.SpriteTypes.end(); ++it) {
        const SpriteType& type = *it->second;
        if (type.Prop || type.Trait != TraitKind::Couple) continue;
        // Iterators are used because each entry has to look at its neighbours. Neighbouring means
        // next to each other in the map, so a gap in the numbers does not separate a couple.
        ++couples;
        // The partner is the next type when that is a couple, else the previous one.
        auto next = std::next(it);
        bool partner = next != Catalogue.SpriteTypes.end() && next->second->Trait == TraitKind::Couple;
        // The second half of a pair ends up here: for A and B in a row, A finds B ahead, while B
        // finds something else ahead and looks back to A. The test against begin() keeps std::prev
        // inside the map.
        if (!partner && it != Catalogue.SpriteTypes.begin())
            partner = std::prev(it)->second->Trait == TraitKind::Couple;
        EXPECT_TRUE(partner) << type.Name;
    }
    EXPECT_GE(couples, 2);
}

TEST_F(Content, HasFurnitureForEveryFootprintTreesAndTraps) {
    std::set<int> placements;
    int traps = 0;
    for (const auto& [index, type] : Catalogue.SpriteTypes) {
        if (!type->Prop) continue;
        SCOPED_TRACE(type->Name);
        EXPECT_GE(type->PlacementType, 1);
        EXPECT_LE(type->PlacementType, PlacementCodeCount);
        EXPECT_FALSE(type->TextureName.empty());
        // Props fall into three groups: animated ones count as traps, still ones that are not
        // trees as furniture, and trees are left to the list further down.
        if (type->Animates) {
            ++traps;
            // Fatal, because the frames are read by position right after it. Both steps are
            // strict, so neither stretch between the three marks can be empty.
            ASSERT_GE(type->Frames.size(), 3u);
            EXPECT_LT(type->Frame(0), type->Frame(1));
            EXPECT_LT(type->Frame(1), type->Frame(2));
            // What a trap spawns follows the same rules as the town's tables, so each entry has to
            // name a person.
            ExpectSpawnTable(type->SpritesSpawned, type->Name);
            EXPECT_GT(type->Cost, 0);
            EXPECT_GT(type->ScareModifiers.at("Default").Scare, 1.0);
        } else if (!type->IsTree) {
            placements.insert(type->PlacementType);
            EXPECT_GT(type->Cost, 0);
        }
    }
    // The codes are held to 1 up to the count, so a set of that size means that at least one piece
    // of furniture exists for every footprint.
    EXPECT_EQ(placements.size(), size_t(PlacementCodeCount));
    EXPECT_GE(traps, 5);
    ASSERT_GE(Catalogue.TreeIndexes.size(), 3u);
    for (int index : Catalogue.TreeIndexes) {
        const SpriteType* tree = FindSpriteType(index);
        ASSERT_NE(tree, nullptr) << index;
        EXPECT_TRUE(tree->Prop && !tree->Animates && tree->IsTree) << index;
        EXPECT_GT(tree->RepRequired, 10) << "trees are not for sale";
    }
    // The tutorial hands out a trap and asks for props at level 0.
    auto offeredAtStart = [](bool animated) {
        // Trees are left out, as a free tree would otherwise pass for furniture the player can
        // place at the start.
        for (const auto& [index, type] : Catalogue.SpriteTypes)
            if (type->Prop && type->Animates == animated && !type->IsTree && type->RepRequired == 0) return true;
        return false;
    };
    EXPECT_TRUE(offeredAtStart(true));
    EXPECT_TRUE(offeredAtStart(false));
}

TEST_F(Content, HasFivePlayerTraitsWithIconsBeyondTheGhostsAnimations) {
    const auto& traits = Catalogue.PlayerTraits;
    ASSERT_GE(traits.size(), 5u);
    const SpriteType* ghost = FindSpriteType(GhostTypeIndex);
    // With five traits the list needs 11 entries: facings at 0 to 3, moves at 4 to 8, the encore
    // at 9 and a closing mark at 10. The next line reads entry 4 + 5 + 1 = 10, so the length has
    // to hold first.
    ASSERT_GE(ghost->Frames.size(), 4 + traits.size() + 2);  // facings, a move per trait, the encore
    int lastAnimationFrame = ghost->Frame(int(4 + traits.size() + 1));
    std::set<std::string> names;
    std::set<int> icons;
    for (size_t k = 0; k < traits.size(); ++k) {
        const PlayerTrait& trait = traits[k];
        SCOPED_TRACE(trait.Name);
        // A trait's index must equal its place in the list, because the same position also picks
        // its move among the ghost's frames.
        EXPECT_EQ(trait.Index, int(k));
        names.insert(trait.Name);
        EXPECT_FALSE(trait.Audio.empty());
        EXPECT_EQ(trait.ScareModifiers.count("Default"), 1u);
        EXPECT_GT(trait.EnergyReq, 0);
        EXPECT_GT(trait.Reload, 0);
        EXPECT_GT(trait.Radius, 0);
        EXPECT_NE(trait.BobText, PlayerTrait{}.BobText);
        // The offset counts from the start of the trait's own move and not from the start of the
        // sheet. With a move at 40 and the closing mark at 100, an offset of 60 gives icon 100,
        // the first one accepted. Moving the ghost's animations therefore moves the icons too, and
        // the offsets have to follow.
        int icon = ghost->Frame(int(4 + k)) + trait.IconOffset;
        EXPECT_GE(icon, lastAnimationFrame);
        icons.insert(icon);
    }
    EXPECT_EQ(names.size(), traits.size());
    // Two traits that worked out to the same picture would leave the set smaller than the list.
    EXPECT_EQ(icons.size(), traits.size());
    EXPECT_EQ(traits[0].RepRequired, 0);  // the tutorial's first scare
}

TEST_F(Content, HasReputationLevelsZeroToFiveThatCanBeClimbed) {
    for (int level = 0; level <= 5; ++level) ASSERT_NE(FindRepLevel(level), nullptr) << level;
    const RepLevel* previous = nullptr;
    // The binding is a reference, so the address kept in previous belongs to the map's own entry
    // and outlives the loop step. Binding by value would leave it pointing at a copy that is gone.
    for (const auto& [number, level] : Catalogue.RepLevels) {
        SCOPED_TRACE("level " + std::to_string(number));
        EXPECT_FALSE(level.BobText.empty());
        EXPECT_FALSE(level.InfoText.empty());
        EXPECT_GT(level.SpawningInWoods, 0);
        EXPECT_GT(level.NumberBadGuy, 0);
        EXPECT_GT(level.NumberAuthorities, 0);
        EXPECT_GT(level.MaxBadGuy, 0);
        EXPECT_GT(level.MaxAuthGuy, 0);
        ExpectSpawnTable(level.WoodsSpawn, "WoodsSpawn");
        ExpectSpawnTable(level.BadSpawn, "BadSpawn");
        ExpectSpawnTable(level.Authorities, "Authorities");
        EXPECT_GT(level.EnergyDrain, 0);
        EXPECT_LT(level.LowEnergy, level.MidEnergy);
        // The first level has nothing below it to compare with. After that the requirement and the
        // energy drain must rise strictly from level to level, while the influence may stay the
        // same.
        if (previous) {
            EXPECT_GT(level.RequireMent, previous->RequireMent);
            EXPECT_GE(level.Influence, previous->Influence);
            EXPECT_GT(level.EnergyDrain, previous->EnergyDrain);
        }
        previous = &level;
    }
    // Level 4 needs traps the player can buy before reaching it.
    bool trapBelowFour = false;
    // && binds tighter than |=, so one trap that meets both conditions is enough to set the flag,
    // and later entries cannot clear it.
    for (const auto& [index, type] : Catalogue.SpriteTypes) trapBelowFour |= type->IsTrap() && type->RepRequired < 4;
    EXPECT_TRUE(trapBelowFour);
}

TEST_F(Content, HoldsEveryPhraseWithItsFormatsAndTenTips) {
    for (const char* key : PhraseKeys) {
        const std::string* text = FindTranslation(key);
        ASSERT_NE(text, nullptr) << key;
        EXPECT_FALSE(text->empty()) << key;
        int expected = 0;
        // The key is made a std::string because == between two char pointers would compare
        // addresses and not letters.
        if (std::string(key) == "THE_ROOM_IS_X_BY_X") expected = 3;
        if (std::string(key) == "NEED_SPEND_MORE_ON_TILES" || std::string(key) == "NEED_MORE_TRAPS_A") expected = 1;
        if (std::string(key) == "NEED_MORE_PROP_VALUE") expected = 2;
        // Together the two counts show that every percent sign begins a %d. A text such as "%d of
        // 50%" has one %d but two percent signs, so it passes here and fails in the next line.
        EXPECT_EQ(CountFormats(*text, "%d"), expected) << key;
        EXPECT_EQ(CountFormats(*text, "%"), expected) << key;  // no stray conversions
    }
    EXPECT_GE(Catalogue.Tooltips.size(), 10u);
}

TEST_F(Content, NamesItsFilesByTheirKind) {
    // regex_match has to match the whole name, so a folder, a space or a second dot is refused.
    const std::regex picture(R"([A-Za-z0-9_]+\.png)"), description(R"([A-Za-z0-9_]+\.json)");
    // The middle part takes letters alone and the number is required: Scream_Anna_1.wav passes,
    // Scream_Anna2_1.wav and Scream_Anna.wav do not.
    const std::regex person(R"((Scream|Die)_[A-Za-z]+_[0-9]+\.wav)");
    for (const auto& [index, type] : Catalogue.SpriteTypes) {
        EXPECT_TRUE(std::regex_match(type->TextureName, picture)) << type->TextureName;
        // A still sprite needs no frame description, so its JSON name is left unchecked.
        EXPECT_TRUE(!type->Animates || std::regex_match(type->JsonName, description)) << type->JsonName;
        if (type->Prop || index < 0) continue;
        for (const auto& [event, files] : type->Audio) {
            for (const std::string& file : files) EXPECT_TRUE(std::regex_match(file, person)) << file;
        }
    }
    for (const auto& [index, tile] : Catalogue.TileTypes) {
        for (const std::string& name : {tile->Image, tile->Checker, tile->ImageL, tile->ImageR}) {
            // An empty name is allowed because not every tile has a checker or walls; the tile
            // test above decides which tiles must have their wall pictures.
            EXPECT_TRUE(name.empty() || std::regex_match(name, picture)) << name;
        }
    }
}
