#include "DataFixture.h"
#include "platform/ProblemBox.h"

namespace {
std::vector<std::string> Loaded;    // every picture path handed to the texture loader
std::vector<std::string> Finish;    // the end-of-load hooks, in order
std::vector<std::string> Foreseen;  // the pictures each load named before it read any
double Clock = 0;
double Tick = 0;  // milliseconds each picture takes to load

// Only loading costs time; walking past finished items is free.
unsigned FakeLoadTexture(const std::string& path, int& width, int& height, PictureAlpha*) {
    Clock += Tick;
    Loaded.push_back(path);
    width = 128;
    height = 64;
    // Numbers the handles from 1, so 0 keeps meaning "no texture" and two pictures loaded since
    // the last clear differ.
    return unsigned(Loaded.size());
}

double FakeClock() { return Clock; }

AssetLoaderHooks FakeHooks() {
    AssetLoaderHooks hooks;
    hooks.LoadTexture = FakeLoadTexture;
    hooks.NowMilliseconds = FakeClock;
    hooks.ForeseePictures = [](const std::vector<std::string>& paths) {
        Foreseen.insert(Foreseen.end(), paths.begin(), paths.end());
    };
    hooks.StartFreshWorld = [] { Finish.push_back("world"); };
    hooks.PrepareGhost = [] { Finish.push_back("ghost"); };
    hooks.SelectNormalShader = [] { Finish.push_back("shader"); };
    hooks.LoadSounds = [] { Finish.push_back(Catalogue.AssetsLoaded ? "sounds after loaded" : "sounds early"); };
    return hooks;
}

}  // namespace

class AssetLoading : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        Loaded.clear();
        Finish.clear();
        Foreseen.clear();
        Clock = 0;
        Tick = 0;
        SetAssetLoaderHooks(FakeHooks());
    }
};

TEST_F(AssetLoading, SpreadsTheWorkOverFramesAndCountsDoorsSpritesAndTwiceTheTiles) {
    auto entry = [](int i, const char* key, const std::string& picture = "P.png") {
        std::string text = i ? "," : "";
        text += R"({"Index": )" + std::to_string(i) + R"(, ")" + key + R"(": ")" + picture + R"("})";
        return text;
    };
    Write("P.png", "x");
    std::string text = R"({"Doors": [)";
    for (int i = 0; i < 3; ++i) text += entry(i, "TextureName");
    text += R"(], "Sprites": [)";
    // Each sprite its own picture: types that share one read it once.
    for (int i = 0; i < 10; ++i) {
        const std::string picture = "S" + std::to_string(i) + ".png";
        Write(picture, "x");
        text += entry(i, "TextureName", picture);
    }
    text += R"(], "Tiles": [)";
    for (int i : {0, 1, 2, 4}) text += entry(i, "Image");
    Apply(text + "]}");

    Tick = 5;  // four pictures fit in one 16.7 ms budget
    int frames = 0;
    std::vector<std::string> lines;
    while (!StepAssetLoading()) {
        lines.push_back(ProgressText());
        ASSERT_LT(++frames, 50);
    }
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Loading Assets 0 of 21");
    // Each line reports how far the previous step walked.
    EXPECT_EQ(lines[1], "Loading Assets 4 of 21");
    EXPECT_EQ(frames, 4);  // 17 pictures, four a frame: the fifth step finishes
    EXPECT_EQ(lines.back().substr(lines.back().size() - 6), " of 21");
    EXPECT_EQ(Finish, (std::vector<std::string>{"world", "ghost", "shader", "sounds after loaded"}));
    EXPECT_TRUE(Catalogue.AssetsLoaded);
    EXPECT_EQ(Catalogue.BaseSpriteTypes.size(), 10u);
    EXPECT_EQ(Catalogue.TileTable.size(), 5u);

    // Loaded: answers at once and does nothing more.
    Finish.clear();
    EXPECT_TRUE(StepAssetLoading());
    EXPECT_TRUE(Finish.empty());
}

TEST_F(AssetLoading, LoadsEveryNamedPictureOnceAndSkipsNamesThatAreNotGiven) {
    Write("Floor.png", "x");
    Write("Check.png", "x");
    Write("WallL.png", "x");
    Write("WallR.png", "x");
    Write("Lamp.png", "x");
    Write("Grass.png", "x");
    Apply(R"J({
        "Tiles": [{"Index": 0, "Image": "Grass.png"},
                  {"Index": 4, "Image": "Floor.png", "Checker": "Check.png", "Walls": true,
                   "ImageL": "WallL.png", "ImageR": "WallR.png"}],
        "Sprites": [{"Index": 101, "TextureName": "Lamp.png", "Prop": true, "Width": 20, "Height": 30}]
    })J");
    int problems = ProblemsShown();
    while (!StepAssetLoading()) {
    }
    std::vector<std::string> names;
    for (const std::string& path : Loaded) names.push_back(fs::path(path).filename().string());
    EXPECT_EQ(names,
              (std::vector<std::string>{"Lamp.png", "Grass.png", "Floor.png", "Check.png", "WallL.png", "WallR.png"}));
    // Named ahead exactly as they are then read, once.
    EXPECT_EQ(Foreseen, Loaded);
    EXPECT_EQ(ProblemsShown(), problems);  // grass has no walls: nothing to miss
    const TileType* floor = FindTileType(4);
    EXPECT_NE(floor->FloorTexture, 0u);
    EXPECT_NE(floor->CheckerTexture, 0u);
    EXPECT_NE(floor->LeftWallTexture, floor->RightWallTexture);
    EXPECT_EQ(FindTileType(0)->LeftWallTexture, 0u);
    const SpriteType* lamp = FindSpriteType(101);
    EXPECT_TRUE(lamp->AssetsLoaded);
    EXPECT_EQ(lamp->Atlas.AtlasWidth, 128.0f);
    EXPECT_EQ(lamp->Atlas.AtlasHeight, 64.0f);
}

TEST_F(AssetLoading, AnimatedTypesAndDoorsGetTheirFramesAndModPicturesComeFromTheModFolder) {
    const std::string frame =
        R"({"frame": {"x": 0, "y": 0, "w": 8, "h": 8}, "spriteSourceSize": {"x": 0, "y": 0, "w": 8, "h": 8},
            "sourceSize": {"w": 8, "h": 8}})";
    Write("Atlas_Person.json", R"({"frames": {"a": )" + frame + "," + R"("b": )" + frame + "}}");
    Write("Atlas_Person.png", "x");
    Write("Atlas_Door.json", R"({"frames": {"a": )" + frame + R"(}, "meta": {"size": {"w": 32, "h": 16}}})");
    Write("Atlas_Door.png", "x");
    Apply(R"J({
        "Doors": [{"Index": 0, "TextureName": "Atlas_Door.png", "JsonName": "Atlas_Door.json", "Animates": true}],
        "Sprites": [{"Index": 1, "TextureName": "Atlas_Person.png", "JsonName": "Atlas_Person.json", "Animates": true}]
    })J");
    std::string mod =
        Write("Mods/Extra/ModData.json", R"({"Sprites": [{"Index": 2, "TextureName": "Prop_Mod.png", "Prop": true}]})");
    Write("Mods/Extra/Prop_Mod.png", "x");
    ASSERT_TRUE(LoadCatalogue(mod));
    while (!StepAssetLoading()) {
    }
    EXPECT_EQ(FindSpriteType(1)->Atlas.FrameCount(), 2);
    EXPECT_EQ(FindSpriteType(1)->Atlas.AtlasWidth, 128.0f);  // no meta size: the texture's
    EXPECT_EQ(FindDoorType(0)->Atlas.FrameCount(), 1);
    EXPECT_EQ(FindDoorType(0)->Atlas.AtlasWidth, 32.0f);  // the description's meta size
    EXPECT_TRUE(fs::exists(assets / "Atlas_Person.jsonf"));
    EXPECT_TRUE(fs::exists(assets / "Atlas_Door.jsonf"));
    EXPECT_EQ(Loaded.back(), (assets / "Mods" / "Extra" / "Prop_Mod.png").string());
    // A mod's picture is not named ahead; its name is checked as it is read.
    EXPECT_EQ(Foreseen, std::vector<std::string>(Loaded.begin(), Loaded.end() - 1));
    EXPECT_FALSE(QuitRequested);

    // Mods applied later: only the new entries are loaded on the next pass.
    Loaded.clear();
    Catalogue.AssetsLoaded = false;
    Write("Prop_Late.png", "x");
    Apply(R"({"Sprites": [{"Index": 3, "TextureName": "Prop_Late.png", "Prop": true}]})", true);
    while (!StepAssetLoading()) {
    }
    ASSERT_EQ(Loaded.size(), 1u);
    EXPECT_EQ(fs::path(Loaded[0]).filename(), "Prop_Late.png");
    EXPECT_EQ(Foreseen.back(), Loaded[0]);            // the next load names its own
    EXPECT_EQ(Catalogue.BaseSpriteTypes.size(), 2u);  // taken once, at the first complete load
}

TEST_F(AssetLoading, TypesOfTheSamePictureAndAtlasShareOneTexture) {
    const std::string frame =
        R"({"frame": {"x": 0, "y": 0, "w": 8, "h": 8}, "spriteSourceSize": {"x": 0, "y": 0, "w": 8, "h": 8},
            "sourceSize": {"w": 8, "h": 8}})";
    Write("Atlas_Priest.json", R"({"frames": {"a": )" + frame + "," + R"("b": )" + frame + "}}");
    Write("Atlas_Other.json", R"({"frames": {"a": )" + frame + "}}");
    Write("Atlas_Priest.png", "x");
    Write("Prop_Lamp.png", "x");
    Apply(R"J({"Sprites": [
        {"Index": 1, "TextureName": "Atlas_Priest.png", "JsonName": "Atlas_Priest.json", "Animates": true},
        {"Index": 2, "TextureName": "Atlas_Priest.png", "JsonName": "Atlas_Priest.json", "Animates": true},
        {"Index": 3, "TextureName": "Atlas_Priest.png", "JsonName": "Atlas_Other.json", "Animates": true},
        {"Index": 4, "TextureName": "Prop_Lamp.png", "Prop": true},
        {"Index": 5, "TextureName": "Prop_Lamp.png", "Prop": true}
    ]})J");
    while (!StepAssetLoading()) {
    }
    std::vector<std::string> names;
    for (const std::string& path : Loaded) names.push_back(fs::path(path).filename().string());
    // Another atlas over the same picture gets a texture of its own.
    EXPECT_EQ(names, (std::vector<std::string>{"Atlas_Priest.png", "Atlas_Priest.png", "Prop_Lamp.png"}));
    EXPECT_EQ(Foreseen, Loaded);  // named ahead as often as read
    const SpriteType *first = FindSpriteType(1), *second = FindSpriteType(2), *other = FindSpriteType(3);
    EXPECT_TRUE(second->AssetsLoaded);
    EXPECT_EQ(second->Texture, first->Texture);
    EXPECT_EQ(second->Atlas.FrameCount(), 2);
    EXPECT_EQ(second->Atlas.AtlasWidth, first->Atlas.AtlasWidth);
    EXPECT_EQ(second->Outlines.size(), first->Outlines.size());
    EXPECT_NE(other->Texture, first->Texture);
    EXPECT_EQ(other->Atlas.FrameCount(), 1);
    EXPECT_EQ(FindSpriteType(5)->Texture, FindSpriteType(4)->Texture);
}

TEST_F(AssetLoading, ABrokenSpriteDescriptionIsReportedWithItsName) {
    Write("Atlas_Bad.json", "{ not json");
    Apply(R"({"Sprites": [{"Index": 1, "Name": "Bad Person", "JsonName": "Atlas_Bad.json", "Animates": true}]})");
    // Problems are written to the error stream, so it is captured from before the first step.
    testing::internal::CaptureStderr();
    while (!StepAssetLoading()) {
    }
    std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("There is an issues with the Sprite Texture Info Bad Person - "), std::string::npos) << shown;
    // A fault in the game's own catalogue asks the program to quit, though loading still runs to
    // the end.
    EXPECT_TRUE(QuitRequested);
    EXPECT_TRUE(FindSpriteType(1)->AssetsLoaded);  // the loader goes on with the next item

    // The same fault in a mod's type is reported, and the game goes on.
    QuitRequested = false;
    Catalogue.AssetsLoaded = false;
    Apply(R"({"Sprites": [{"Index": 2, "Name": "Mod Person", "JsonName": "Atlas_Bad.json", "Animates": true}]})", true);
    testing::internal::CaptureStderr();
    while (!StepAssetLoading()) {
    }
    shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("Sprite Texture Info Mod Person - "), std::string::npos) << shown;
    EXPECT_FALSE(QuitRequested);
}
