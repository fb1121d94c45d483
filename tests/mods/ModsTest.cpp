// Mods: finding the folders, paging, descriptions, the switch-on order and
// what Activate and Deactivate do to the catalogue.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "audio/Sound.h"
#include "data/AssetLoader.h"
#include "data/DataCatalogue.h"
#include "mods/Mods.h"
#include "platform/ProgramDirectory.h"
#include "sprites/PlacementPreview.h"
#include "sprites/Registries.h"
#include "sprites/SpriteLife.h"
#include "support/StandInFifo.h"
#include "world/Doors.h"
#include "world/World.h"

namespace fs = std::filesystem;

namespace {

// Runs the mod list and the catalogue against real folders under a temporary root. Tests put
// ModData.json files there, call ScanMods, switch records with ToggleMod or DeactivateAllMods,
// then call ApplyMods and look at the catalogue, the world or the captured console. Switching only
// edits the active list; the catalogue is expected to change at ApplyMods, so that order matters.
// ModList, ActiveMods, Catalogue and the directory overrides are global, which is why the fixture
// resets them around its tests. The last test does without the fixture and loads generated mods
// from the build directory.
const char* BaseCatalogue = R"({
  "Meta": {"StartingEnergy": 1000},
  "TranslationMatrix": {"GREETING": "Base hello", "FAREWELL": "Base goodbye"},
  "Tiles": [{"Index": 0, "Name": "Ground"}, {"Index": 4, "Name": "Wood", "Walls": true}],
  "Sprites": [{"Index": 101, "Name": "Chair", "Prop": true}]
})";

// Gives each test its own base catalogue on disk and in memory, with no mods known. The Mods
// folder is not made here; it first appears when a test adds a mod.
class Mods : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's files.
    fs::path root = fs::temp_directory_path() / ("wraithly-mods-" + std::to_string(::getpid()));

    // The file and both directory overrides must be in place before LoadCatalogue, which reads
    // Sprites.json through them.
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root / "Assets");
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // load.
        std::ofstream(root / "Assets" / "Sprites.json") << BaseCatalogue;
        OverrideProgramDirectory(root.string());
        OverrideAssetDirectory("");
        ForgetMods();
        ResetCatalogue();
        ASSERT_TRUE(LoadCatalogue());
        // As the asset loader does when its first load is complete.
        Catalogue.BaseSpriteTypes = Catalogue.SpriteTypes;
        Catalogue.BaseTileTypes = Catalogue.TileTypes;
        Catalogue.BaseDoorTypes = Catalogue.DoorTypes;
        // Set by hand so that a test can see ApplyMods clear it again.
        Catalogue.AssetsLoaded = true;
    }
    // Sprites, doors and the placement choice refer to catalogue records, so they go before
    // ResetCatalogue does away with those records.
    void TearDown() override {
        RemoveAllSprites();
        RemoveAllDoors();
        ChoosePlacement(-1);
        ForgetMods();
        ResetCatalogue();
        fs::remove_all(root);
    }

    // With an empty json string only the folder is made, without a ModData.json; "{}" gives a file
    // that parses but holds nothing. Call it before the scan that should find the mod.
    void AddMod(const std::string& name, const std::string& json) {
        fs::create_directories(root / "Mods" / name);
        if (!json.empty()) std::ofstream(root / "Mods" / name / "ModData.json") << json;
    }
    // ModList is keyed by the mod directory's text with the folder name appended. at() throws for
    // a name that was not scanned, which fails the test instead of adding a blank record.
    ModRecord& Mod(const std::string& name) { return ModList.at(ModDirectory() + name); }
    static std::string Phrase(const std::string& key) {
        const std::string* text = FindTranslation(key);
        return text ? *text : "<none>";
    }
};

}  // namespace

TEST_F(Mods, SevenFoldersMakeAPageOfFiveAndAPageOfTwoInNameOrder) {
    // Made out of order and in mixed case, so neither creation order nor a case-blind sort would
    // give the expected pages.
    for (const char* name : {"G", "c", "A", "e", "B", "d", "F"}) AddMod(name, "{}");
    // A plain file beside the folders must not become an entry; the count below stays at seven.
    std::ofstream(root / "Mods" / "NotAMod.txt") << "loose file";
    ScanMods();
    ASSERT_EQ(ModList.size(), 7u);

    // Joins the folder names of one page into a string, so a single comparison checks both which
    // mods are on it and their order.
    auto names = [](int page) {
        std::string out;
        for (ModRecord* r : ModPageEntries(page)) out += fs::path(r->folder).filename().string();
        return out;
    };
    EXPECT_EQ(names(0), "ABFGc");  // byte order: capitals first
    EXPECT_EQ(names(1), "de");
    // Seven entries fill pages 0 and 1 only. A page past the end or before the start is empty, not
    // an error.
    EXPECT_EQ(names(2), "");
    EXPECT_EQ(names(-1), "");
    const ModRecord& first = *ModPageEntries(0).front();
    EXPECT_EQ(first.folder, ModDirectory() + "A");
    // The scan leaves these placeholders in place; the texts are filled in when ModDescription is
    // asked for them.
    EXPECT_EQ(first.name, "NO DATA");
    EXPECT_EQ(first.description, "NO DATA");
    EXPECT_FALSE(first.active);
    EXPECT_EQ(first.thumbnail, 0u);
}

TEST_F(Mods, TheListIsMadeOnceButAMissingFolderIsLookedForAgain) {
    // The fixture makes no Mods folder, so this scan finds nothing, and that empty result must not
    // count as the finished list.
    ScanMods();
    EXPECT_TRUE(ModList.empty());
    AddMod("Later", "{}");
    ScanMods();
    ASSERT_EQ(ModList.size(), 1u);
    // Once a scan has found the folder the list stands, so a mod added afterwards goes unnoticed.
    // ForgetMods in SetUp is what lets every test scan afresh.
    AddMod("TooLate", "{}");
    ScanMods();
    EXPECT_EQ(ModList.size(), 1u);
}

TEST_F(Mods, DescriptionsComeFromInfoOrSayWhatWentWrong) {
    AddMod("Full", R"({"Info": {"Name": "Full Mod", "Description": "Does things.", "Author": "ignored"}})");
    // Name and description are taken separately: a missing description becomes an error text while
    // the name that was found is kept.
    AddMod("NameOnly", R"({"Info": {"Name": "Only A Name"}})");
    AddMod("NoInfo", R"({"Sprites": []})");
    // The comma before the closing brace makes this invalid JSON, so it fails in the parser,
    // unlike NoInfo, which parses but lacks the block.
    AddMod("Broken", R"({"Info": {"Name": "x",}})");
    // No ModData.json is written for this one, so it covers the missing file.
    AddMod("Empty", "");
    ScanMods();

    EXPECT_EQ(ModDescription(Mod("Full")), "Does things.");
    EXPECT_EQ(Mod("Full").name, "Full Mod");
    EXPECT_EQ(ModDescription(Mod("NameOnly")), "JSON ERROR");
    EXPECT_EQ(Mod("NameOnly").name, "Only A Name");
    EXPECT_EQ(ModDescription(Mod("NoInfo")), "JSON ERROR");
    EXPECT_EQ(Mod("NoInfo").name, "JSON ERROR");

    for (const char* name : {"Broken", "Empty"}) {
        // The capture has to surround the first request for the description, as the file is read
        // only once and the complaint comes with that read.
        testing::internal::CaptureStderr();
        const std::string description = ModDescription(Mod(name));
        const std::string console = testing::internal::GetCapturedStderr();
        ASSERT_EQ(description.rfind("JSON ERROR - ", 0), 0u) << description;
        // "JSON ERROR - " is 13 characters long, so what remains is the parser's own message,
        // which the console line must repeat.
        const std::string parserMessage = description.substr(13);
        EXPECT_FALSE(parserMessage.empty()) << name;
        // Folder and parser message follow each other directly, with no separator between them.
        EXPECT_EQ(console, "Can't find the Json for mod " + Mod(name).folder + parserMessage + "\n");
        EXPECT_EQ(Mod(name).name, "JSON ERROR");
    }

    // Read once: a later change to the file is not seen.
    std::ofstream(root / "Mods" / "Full" / "ModData.json") << R"({"Info": {"Description": "Changed"}})";
    EXPECT_EQ(ModDescription(Mod("Full")), "Does things.");
}

TEST_F(Mods, ModsApplyInTheOrderTheyWereSwitchedOn) {
    // Both mods set the greeting and the energy, but only B sets the farewell, so the results show
    // overriding and merging side by side.
    AddMod("A", R"({"TranslationMatrix": {"GREETING": "Hello from A"}, "Meta": {"StartingEnergy": 111}})");
    AddMod("B", R"({"TranslationMatrix": {"GREETING": "Hello from B", "FAREWELL": "Bye from B"},
                    "Meta": {"StartingEnergy": 222}})");
    ScanMods();
    ToggleMod(Mod("B"));
    ToggleMod(Mod("A"));
    // The active list holds folder paths in the order of switching, here B then A, although
    // ModList itself is sorted by name.
    EXPECT_EQ(ActiveMods, (std::vector<std::string>{Mod("B").folder, Mod("A").folder}));
    EXPECT_TRUE(Mod("A").active && Mod("B").active);

    ApplyMods();
    // B was read first, so A's entries win where both speak.
    EXPECT_EQ(Phrase("GREETING"), "Hello from A");
    EXPECT_EQ(Phrase("FAREWELL"), "Bye from B");
    // B's 222 is applied first and A's 111 then replaces it, so constants follow the same rule as
    // phrases.
    EXPECT_EQ(Catalogue.Constants.StartingEnergy, 111);
    EXPECT_FALSE(Catalogue.AssetsLoaded) << "the loading screen runs again";
}

TEST_F(Mods, SwitchingAModOnAndOffAgainLeavesTheActiveListAsItWas) {
    for (const char* name : {"A", "B", "C"}) AddMod(name, "{}");
    ScanMods();
    ToggleMod(Mod("C"));
    ToggleMod(Mod("A"));
    // The list is C, A at this point. Switching B on makes it C, A, B, and switching it off must
    // restore exactly C, A.
    const std::vector<std::string> before = ActiveMods;
    ToggleMod(Mod("B"));
    ToggleMod(Mod("B"));
    EXPECT_EQ(ActiveMods, before);
    EXPECT_FALSE(Mod("B").active);
    // Taking one out of the middle keeps the others' order.
    ToggleMod(Mod("C"));
    EXPECT_EQ(ActiveMods, std::vector<std::string>{Mod("A").folder});
}

TEST_F(Mods, DeactivateThenActivateBringsTheBaseCatalogueBack) {
    // The mod replaces records the base has (sprite 101, tile 4) and adds ones it lacks (sprite
    // 307, tile 9). Going back must therefore restore the first kind and remove the second.
    AddMod("Big", R"({
      "Meta": {"StartingEnergy": 5000},
      "TranslationMatrix": {"GREETING": "Modded"},
      "Tiles": [{"Index": 4, "Name": "Marble", "Walls": true}, {"Index": 9, "Name": "Moss"}],
      "Sprites": [{"Index": 101, "Name": "Throne", "Prop": true}, {"Index": 307, "Name": "Cauldron", "Prop": true}]
    })");
    ScanMods();
    ToggleMod(Mod("Big"));
    ApplyMods();
    ASSERT_EQ(FindSpriteType(101)->Name, "Throne");
    ASSERT_NE(FindSpriteType(307), nullptr);
    ASSERT_NE(FindTileType(9), nullptr);

    // Empties the active list and clears the flags, but leaves the catalogue as the mod made it.
    DeactivateAllMods();
    EXPECT_TRUE(ActiveMods.empty());
    EXPECT_FALSE(Mod("Big").active);
    EXPECT_EQ(FindSpriteType(307)->Name, "Cauldron") << "nothing changes before Activate";

    // With nothing active, applying amounts to returning to the base records, phrases and
    // constants.
    ApplyMods();
    EXPECT_EQ(FindSpriteType(101)->Name, "Chair");
    EXPECT_EQ(FindSpriteType(307), nullptr);
    EXPECT_EQ(FindTileType(4)->Name, "Wood");
    EXPECT_EQ(FindTileType(9), nullptr);
    EXPECT_EQ(Phrase("GREETING"), "Base hello");
    EXPECT_EQ(Catalogue.Constants.StartingEnergy, 1000);
    EXPECT_TRUE(Catalogue.ModSpriteTypes.empty());
}

TEST_F(Mods, ABrokenModIsSkippedAndTheOthersStillApply) {
    // The text stops after the key, so the parser fails before any value can be taken over.
    AddMod("Broken", R"({"Meta": )");
    AddMod("Good", R"({"TranslationMatrix": {"GREETING": "Good day"}})");
    ScanMods();
    ToggleMod(Mod("Good"));
    // Switched on last, so the good mod has already been applied when this one fails; the failure
    // must not undo it.
    ToggleMod(Mod("Broken"));
    ApplyMods();
    EXPECT_EQ(Phrase("GREETING"), "Good day");
    EXPECT_EQ(FindSpriteType(101)->Name, "Chair");
}

TEST_F(Mods, PicturesOnlyTheRevertedModUsedAreReported) {
    AddMod("Art", R"({"Sprites": [{"Index": 101, "Name": "Throne", "Prop": true},
                                  {"Index": 307, "Name": "Cauldron", "Prop": true},
                                  {"Index": 308, "Name": "Broom", "Prop": true}]})");
    ScanMods();
    ToggleMod(Mod("Art"));
    ApplyMods();
    // As if the loading screen had run: the throne shares the chair's
    // picture, the other two have pictures of their own.
    FindSpriteType(101)->Texture = 5;
    // The base chair gets the same texture number as the throne, which marks that picture as still
    // needed once the mod is gone.
    Catalogue.BaseSpriteTypes.at(101)->Texture = 5;
    FindSpriteType(307)->Texture = 6;
    FindSpriteType(308)->Texture = 7;

    DeactivateAllMods();
    // Only the second ApplyMods is captured, since dropping the mod's records happens there and
    // not in DeactivateAllMods.
    testing::internal::CaptureStdout();
    ApplyMods();
    // Of textures 5, 6 and 7, the base chair still uses 5. That leaves 6 and 7, one line for each.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Remove Texture is Not Set Up\nRemove Texture is Not Set Up\n");
}

TEST_F(Mods, TheExampleModsDescribeThemselvesAndChangeTheGamesCatalogue) {
    const fs::path content = WRAITHLY_SOURCE_DIR "/content";
    // Replaces the small catalogue SetUp wrote, so the reset, the load and the three base copies
    // have to be done again for the full one.
    fs::copy_file(content / "Sprites.json", root / "Assets" / "Sprites.json", fs::copy_options::overwrite_existing);
    fs::copy(content / "mods", root / "Mods", fs::copy_options::recursive);
    ResetCatalogue();
    ASSERT_TRUE(LoadCatalogue());
    Catalogue.BaseSpriteTypes = Catalogue.SpriteTypes;
    Catalogue.BaseTileTypes = Catalogue.TileTypes;
    Catalogue.BaseDoorTypes = Catalogue.DoorTypes;
    // Taken before any mod is applied, as the values to find unchanged after the first mod and
    // restored at the end.
    const int baseEnergy = Catalogue.Constants.StartingEnergy;
    const std::string baseSaved = Phrase("SAVE_THE_GAME");

    ScanMods();
    ASSERT_EQ(ModList.size(), 2u);
    for (auto& [folder, record] : ModList) {
        EXPECT_EQ(ModDescription(record).find("JSON ERROR"), std::string::npos) << folder;
        EXPECT_NE(record.name, "JSON ERROR");
        EXPECT_GT(record.description.size(), 40u);
    }

    ToggleMod(Mod("WitchesCellar"));
    ApplyMods();
    const SpriteType* trap = FindSpriteType(307);
    ASSERT_NE(trap, nullptr);
    EXPECT_TRUE(trap->IsTrap());
    EXPECT_TRUE(trap->FromMod);
    // The record remembers its mod's folder, which is later needed to find the files it names.
    EXPECT_EQ(trap->SourceFolder, Mod("WitchesCellar").folder);
    EXPECT_FALSE(trap->ScareModifiers.empty());
    const SpriteType* prop = FindSpriteType(116);
    ASSERT_NE(prop, nullptr);
    EXPECT_TRUE(prop->Prop && !prop->Animates);
    const TileType* floor = FindTileType(10);
    ASSERT_NE(floor, nullptr);
    EXPECT_TRUE(floor->Walls);
    // This mod adds content only and must leave the starting energy alone.
    EXPECT_EQ(Catalogue.Constants.StartingEnergy, baseEnergy);

    // The gentler mod must stay gentler than the game as the game's own
    // numbers are retuned: more purse and cover, faster-fading gossip,
    // slower drains.
    const TraitConstants base = Catalogue.Constants;
    ToggleMod(Mod("GentleHaunting"));
    ApplyMods();
    // The first mod is still switched on, so its trap must survive applying the two together.
    EXPECT_NE(FindSpriteType(307), nullptr);
    const TraitConstants& gentle = Catalogue.Constants;
    EXPECT_GT(gentle.StartingEnergy, base.StartingEnergy);
    EXPECT_GT(gentle.ReputationBuffer, base.ReputationBuffer);
    EXPECT_GT(gentle.ReputationDrain, base.ReputationDrain);
    EXPECT_LT(gentle.PoliceDrain, base.PoliceDrain);
    EXPECT_LT(gentle.ExorcistDrain, base.ExorcistDrain);
    EXPECT_LT(gentle.ReporterDrain, base.ReporterDrain);
    EXPECT_LT(gentle.SkepticDrain, base.SkepticDrain);
    EXPECT_NE(Phrase("SAVE_THE_GAME"), baseSaved);

    DeactivateAllMods();
    ApplyMods();
    EXPECT_EQ(FindSpriteType(307), nullptr);
    EXPECT_EQ(Catalogue.Constants.StartingEnergy, baseEnergy);
    EXPECT_EQ(Phrase("SAVE_THE_GAME"), baseSaved);
}

TEST_F(Mods, NothingInTheWorldKeepsPointingAtTheRecordsOfAModSwitchedOff) {
    AddMod("Trap", R"({"Sprites": [{"Index": 307, "Name": "Cauldron", "Prop": true, "Animates": true}],
                       "Doors": [{"Index": 9, "Name": "Portcullis"}]})");
    ScanMods();
    ToggleMod(Mod("Trap"));
    ApplyMods();
    NewWorld();
    // From here on the test gives the world something of each kind that refers to the mod's
    // records: a sprite, a door, a chosen door type and a placement choice.
    ASSERT_NE(PlaceAnimatedProp(307, 10.0, 300.0), nullptr);
    Door* door = CreateDoor(1000, 9, DoorOnRowEdge);
    // The cell holds its own pointer to the door, so clearing the registry alone would leave this
    // one dangling.
    GameWorld.Cells[1000].RowDoor = door;
    SelectDoorType(9);
    ChoosePlacement(307);
    ASSERT_EQ(PlacementChoice, FindSpriteType(307));

    DeactivateAllMods();
    ApplyMods();
    EXPECT_EQ(FindSpriteType(307), nullptr);
    EXPECT_TRUE(AllSprites.empty());
    EXPECT_TRUE(AnimatedProps.empty());
    EXPECT_TRUE(DoorRegistry.empty());
    EXPECT_EQ(GameWorld.Cells[1000].RowDoor, nullptr);
    EXPECT_EQ(SelectedDoorType, nullptr);
    EXPECT_EQ(PlacementPreview, nullptr);
    EXPECT_EQ(PlacementChoice, FindSpriteType(-1)) << "the choice is made again on the new catalogue";
}

TEST_F(Mods, AModDataThatIsNotARegularFileIsAnErrorAtOnce) {
    // The empty text makes the folder only, leaving the ModData.json path free for the FIFO.
    AddMod("Piped", "");
    StandInFifo fifo((root / "Mods" / "Piped" / "ModData.json").string());
    ASSERT_TRUE(fifo.made());
    ScanMods();
    std::string description;
    testing::internal::CaptureStderr();
    // Opening a FIFO for reading normally blocks until something opens it for writing. The time
    // limit shows that the file's kind is checked before that can happen.
    EXPECT_LT(MillisecondsFor([&] { description = ModDescription(Mod("Piped")); }), 500.0) << "the panel waited";
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(description.rfind("JSON ERROR - ", 0), 0u) << description;
    EXPECT_NE(description.find("not a regular file"), std::string::npos) << description;
    // Activating it reads nothing either, and changes nothing.
    ToggleMod(Mod("Piped"));
    testing::internal::CaptureStderr();
    EXPECT_LT(MillisecondsFor([] { ApplyMods(); }), 500.0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Phrase("GREETING"), "Base hello");
}

TEST(ExampleMods, FindEveryPictureAndSoundTheyNameInsideTheGamesFolders) {
    const fs::path built = WRAITHLY_BUILD_DIR;
    // The pictures and sounds are made by the build, so a tree without them skips the test instead
    // of failing it.
    if (!fs::exists(built / "Mods" / "WitchesCellar" / "Trap_Cauldron_1.wav")) GTEST_SKIP() << "no generated mods here";
    OverrideProgramDirectory(built.string());
    OverrideAssetDirectory("");
    std::vector<std::pair<int, std::string>> sounds;
    // The hooks below capture nothing, so they reach the local list through this static pointer.
    static std::vector<std::pair<int, std::string>>* into = nullptr;
    into = &sounds;
    SetCatalogueSoundHooks({[](const std::string&, const std::string& file, int owner) {
                                into->push_back({owner, file});
                            },
                            [](int) {}});
    ForgetMods();
    ResetCatalogue();
    ASSERT_TRUE(LoadCatalogue());
    // Loading the base catalogue registers sounds as well; they are dropped so that only those of
    // the mods are checked.
    sounds.clear();
    testing::internal::CaptureStderr();
    ScanMods();
    // The scan serves only to find the folders. Each file is loaded straight on top of the base,
    // without the active list or ApplyMods.
    for (auto& [folder, record] : ModList) ASSERT_TRUE(LoadCatalogue(folder + "/ModData.json")) << folder;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("refused"), std::string::npos) << err;

    // Every sound the mods register opens (from the asset directory, as the
    // sound store opens it) a file of the game's, a mod's own from its folder.
    const fs::path games = fs::canonical(built);
    int ownSounds = 0;
    for (const auto& [owner, name] : sounds) {
        const fs::path file = AssetDirectory() + name;
        ASSERT_TRUE(fs::is_regular_file(file)) << name;
        const std::string real = fs::canonical(file).string();
        // rfind with position 0 can match only at the very start, so 0 means the file lies under
        // the build directory.
        EXPECT_EQ(real.rfind(games.string(), 0), 0u) << real;
        ownSounds += real.find("/Mods/WitchesCellar/") != std::string::npos;
    }
    EXPECT_EQ(ownSounds, 2);
    // And every picture and description a mod's record names is found.
    int pictures = 0;
    for (const auto& type : Catalogue.ModSpriteTypes) {
        // A record may leave either name empty, and those are skipped. "null" is the answer for a
        // name that was not found.
        for (const std::string& name : {type->TextureName, type->JsonName}) {
            if (name.empty()) continue;
            EXPECT_NE(ResolveRecordAsset(name, type->SourceFolder), "null") << name;
            ++pictures;
        }
    }
    for (const auto& tile : Catalogue.ModTileTypes)
        for (const std::string& name : {tile->Image, tile->ImageL, tile->ImageR})
            if (!name.empty()) {
                EXPECT_NE(ResolveRecordAsset(name, tile->SourceFolder), "null") << name;
                ++pictures;
            }
    // Guards against the loops passing because there was nothing to look up.
    EXPECT_GE(pictures, 4);
    // The recording hooks must not outlive this test, as their pointer leads to a local vector.
    SetCatalogueSoundHooks({AddToSoundSet, FreeSoundSet});
    ForgetMods();
    ResetCatalogue();
}
