// A mod's names lead only into its own folder or the asset directory, and
// what a mod loads never writes into the game's files.
#include "DataFixture.h"
#include "data/Atlas.h"

namespace {
// Its size also serves as the next texture id, so ids start at 1. SetUp empties it before each
// test.
std::vector<std::string> Opened;  // every picture path handed to the texture loader

// The replacement loader notes the path and reports a 64 by 64 picture without opening the file.
// That is why the tests can write pictures that contain just "x".
AssetLoaderHooks RecordingHooks() {
    AssetLoaderHooks hooks;
    hooks.LoadTexture = [](const std::string& path, int& width, int& height, PictureAlpha*) {
        Opened.push_back(path);
        width = 64;
        height = 64;
        return unsigned(Opened.size());
    };
    return hooks;
}

// Builds an atlas description with the given number of 1 by 1 frames, named f0, f1 and so on.
// Tests use different counts so that FrameCount tells which description was read.
std::string Frames(int count) {
    std::string text = R"({"frames": {)";
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + std::string(R"("f)") + std::to_string(i) + R"(": {"frame": {"x": )" +
                std::to_string(i) + R"(, "y": 0, "w": 1, "h": 1}, "spriteSourceSize": {"x": 0, "y": 0, "w": 1,
                "h": 1}, "sourceSize": {"w": 1, "h": 1}})";
    return text + "}}";
}

// A file that cannot be opened gives an empty vector, so callers comparing contents should first
// check that there is something to compare.
std::vector<unsigned char> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

class ModFiles : public DataTest {
protected:
    fs::path outside;  // a folder beside the game's, where nothing of a mod may reach

    // The base SetUp has to run first: it creates the asset directory that the outside folder is
    // named after, and it clears the loader hooks, which would undo the recording ones.
    void SetUp() override {
        DataTest::SetUp();
        // The suffix is added to the text of the path, which makes a sibling folder and not a
        // subfolder. Both paths begin with the same characters, so a check that merely compared
        // the start of the text would take this folder for part of the assets.
        outside = assets.string() + "-outside";
        fs::remove_all(outside);
        fs::create_directories(outside);
        Opened.clear();
        SetAssetLoaderHooks(RecordingHooks());
    }
    void TearDown() override {
        fs::remove_all(outside);
        DataTest::TearDown();
    }

    // Reads a mod's data from Mods/<name>/ModData.json as ApplyMods does.
    void LoadMod(const std::string& name, const std::string& data) {
        // Write returns the full path, and the mod's folder is known to the loader from that path
        // alone. A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(LoadCatalogue(Write("Mods/" + name + "/ModData.json", data)));
    }
    void LoadEverything() {
        while (!StepAssetLoading()) {
        }
    }
    std::vector<fs::path> FilesOutside() {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(outside)) files.push_back(entry.path());
        return files;
    }
};

TEST_F(ModFiles, NamesThatLeadOutOfTheGamesFoldersAreRefusedAndCountAsMissing) {
    std::ofstream(outside / "evil.json") << Frames(2);
    std::ofstream(outside / "evil.png") << "x";
    fs::create_directories(assets / "Mods" / "Evil");
    fs::create_symlink(outside / "evil.json", assets / "Mods" / "Evil" / "Linked.json");
    fs::create_symlink(outside / "evil.png", assets / "Mods" / "Evil" / "Linked.png");
    fs::create_symlink(outside / "evil.json", assets / "Shared.json");  // the asset directory leads out too
    // From Mods/Evil/, three steps up is the folder above the asset directory.
    const std::string up = "../../../" + outside.filename().string() + "/evil";
    // The targets outside all exist and the description there holds two frames. A frame count of
    // zero therefore shows that the name was not followed, not that the file was absent.
    const struct {
        const char* what;
        std::string picture, description;
    } names[] = {
        {"steps up", up + ".png", up + ".json"},
        {"absolute", (outside / "evil.png").string(), (outside / "evil.json").string()},
        {"symlinks out of the mod's folder", "Linked.png", "Linked.json"},
        {"symlink out of the asset directory", "Linked.png", "Shared.json"},
    };
    int index = 400;
    for (const auto& n : names) {
        SCOPED_TRACE(n.what);
        ResetCatalogue();
        Opened.clear();
        // Each case gets its own Index, 401 to 404, so the lookup below cannot find a record from
        // an earlier round.
        LoadMod("Evil", R"({"Sprites": [{"Index": )" + std::to_string(++index) +
                            R"(, "Name": "Evil", "TextureName": ")" + n.picture + R"(", "JsonName": ")" +
                            n.description + R"(", "Animates": true}]})");
        testing::internal::CaptureStderr();
        LoadEverything();
        const std::string err = testing::internal::GetCapturedStderr();
        const SpriteType* type = FindSpriteType(index);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->Atlas.FrameCount(), 0) << "the description outside was read";
        // The search is case-sensitive, so the mod's own folder "Evil" does not match it.
        for (const std::string& path : Opened) EXPECT_EQ(path.find("evil"), std::string::npos) << path;
        EXPECT_NE(err.find("refused"), std::string::npos) << err;
        // The two files are evil.json and evil.png, placed there above; a frame cache written
        // beside the description would be a third.
        EXPECT_EQ(FilesOutside().size(), 2u) << "something was written outside";
        EXPECT_FALSE(QuitRequested);
    }
}

TEST_F(ModFiles, AModsOwnFilesAndTheSharedAssetsStillLoad) {
    Write("Mods/Good/Atlas_Cauldron.json", Frames(3));
    Write("Mods/Good/Atlas_Cauldron.png", "x");
    Write("Mods/Good/sub/Prop_Pot.png", "x");
    Write("Prop_Shared.png", "x");
    LoadMod("Good", R"({"Sprites": [
        {"Index": 501, "TextureName": "Atlas_Cauldron.png", "JsonName": "Atlas_Cauldron.json", "Animates": true},
        {"Index": 502, "TextureName": "sub/Prop_Pot.png", "Prop": true},
        {"Index": 503, "TextureName": "Prop_Shared.png", "Prop": true}]})");
    LoadEverything();
    EXPECT_EQ(FindSpriteType(501)->Atlas.FrameCount(), 3);
    // The full paths show where each name was found: the first two in the mod's folder, the third
    // in the asset directory because the mod has no such file. The order follows the Index
    // numbers.
    EXPECT_EQ(Opened, (std::vector<std::string>{(assets / "Mods/Good/Atlas_Cauldron.png").string(),
                                                (assets / "Mods/Good/sub/Prop_Pot.png").string(),
                                                (assets / "Prop_Shared.png").string()}));
}

TEST_F(ModFiles, AModsSoundsAreFoundInItsFolderAndNamesLeadingOutAreRefused) {
    Write("Mods/Loud/Trap_Pot_1.wav", "RIFF");
    Write("Trap_Base_1.wav", "RIFF");
    std::ofstream(outside / "evil.wav") << "RIFF";
    testing::internal::CaptureStderr();
    // The sprite lists one sound of the mod, one of the game and two that lead outside, by steps
    // up and by an absolute path. Sounds are registered while the data is read, so stderr is
    // captured around LoadMod and no asset loading is needed.
    LoadMod("Loud", R"({"Sprites": [{"Index": 601, "Audio": {"Fire": ["Trap_Pot_1.wav", "Trap_Base_1.wav",
        "../../../)" + outside.filename().string() +
                        R"(/evil.wav", ")" + (outside / "evil.wav").string() + R"("]}}],
        "PlayerTraits": [{"Index": 0, "Name": "LOUD", "Audio": ["../../Trap_Base_1.wav", "Trap_Pot_1.wav"]}]})");
    const std::string err = testing::internal::GetCapturedStderr();
    std::vector<std::string> added;
    for (const std::string& line : SoundLog)
        if (line.rfind("add ", 0) == 0) added.push_back(line);
    // The sound store opens names in the asset directory: the mod's own
    // sound is named from there, and leads to the mod's file.
    const std::string ownFromAssets = fs::relative(assets / "Mods/Loud/Trap_Pot_1.wav", assets).string();
    // Two of the sprite's four names remain. The trait's "../../Trap_Base_1.wav" ends at a file
    // that exists in the asset directory and is still left out; the sprite gets the same file by
    // its plain name.
    EXPECT_EQ(added, (std::vector<std::string>{"add Fire " + ownFromAssets + " 601", "add Fire Trap_Base_1.wav 601",
                                               "add LOUD " + ownFromAssets + " -1"}));
    EXPECT_TRUE(fs::exists(assets.string() + "/" + ownFromAssets));
    EXPECT_NE(err.find("refused"), std::string::npos) << err;
}

TEST_F(ModFiles, AModAtlasNamedLikeTheGamesKeepsItsCacheInTheModAndLeavesTheGamesAlone) {
    const std::string base = Write("Atlas_Doctor.json", Frames(46));
    Write("Atlas_Doctor.png", "x");
    Apply(R"({"Sprites": [{"Index": 10, "TextureName": "Atlas_Doctor.png", "JsonName": "Atlas_Doctor.json",
                            "Animates": true}]})");
    LoadEverything();
    ASSERT_EQ(FindSpriteType(10)->Atlas.FrameCount(), 46);
    const std::vector<unsigned char> gameCache = Bytes(assets / "Atlas_Doctor.jsonf");
    // Without this, an empty result from a missing cache would make the later comparisons pass
    // while proving nothing.
    ASSERT_FALSE(gameCache.empty());

    // The mod's description is newer than the game's cache, and older: in
    // neither case may the one touch the other.
    for (int seconds : {5, -5}) {
        SCOPED_TRACE(seconds);
        const std::string mod = Write("Mods/Docs/Atlas_Doctor.json", Frames(16));
        Write("Mods/Docs/Atlas_Doctor.png", "x");
        // The mod's description is dated relative to the game's cache, five seconds after it in
        // the first round and five before it in the second.
        fs::last_write_time(mod, fs::last_write_time(assets / "Atlas_Doctor.jsonf") + std::chrono::seconds(seconds));
        // The first round leaves a cache in the mod's folder. Removing it makes the second round
        // build its own, which the last check of the loop looks for.
        fs::remove(assets / "Mods/Docs/Atlas_Doctor.jsonf");
        // The game's load has already finished and left this flag set; clearing it lets
        // LoadEverything run again for the mod's sprite.
        Catalogue.AssetsLoaded = false;
        LoadMod("Docs", R"({"Sprites": [{"Index": 700, "TextureName": "Atlas_Doctor.png",
                            "JsonName": "Atlas_Doctor.json", "Animates": true}]})");
        LoadEverything();
        EXPECT_EQ(FindSpriteType(700)->Atlas.FrameCount(), 16);
        EXPECT_EQ(Bytes(assets / "Atlas_Doctor.jsonf"), gameCache);
        EXPECT_TRUE(fs::exists(assets / "Mods/Docs/Atlas_Doctor.jsonf"));
    }

    // The game's doctor on the next start reads its own 46 frames.
    AtlasFrames next;
    std::string error;
    // Reads the frames directly, without the catalogue. The game's description and its cache are
    // both on disk by now, and whichever is used must give 46 frames, not the mod's 16.
    ASSERT_TRUE(LoadAtlasFrames("Atlas_Doctor.json", base, next, error)) << error;
    EXPECT_EQ(next.FrameCount(), 46);
}
