#include "data/AssetLoader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <tuple>

#include "app/Files.h"
#include "app/FrameStats.h"
#include "app/LoopState.h"
#include "audio/Sound.h"
#include "data/Atlas.h"
#include "data/DataCatalogue.h"
#include "data/DefinitionReaders.h"
#include "data/PictureOutline.h"
#include "haunting/Ghost.h"
#include "platform/ProblemBox.h"
#include "platform/ProgramDirectory.h"
#include "platform/RegularFile.h"
#include "world/World.h"

namespace fs = std::filesystem;

namespace {
// Out of the box the loader builds the world and fills the sound store
// itself, so tools without a window (simrun) get a complete catalogue; the
// game adds its texture loader, clock and shader (InstallGameAssetHooks).
AssetLoaderHooks DefaultLoaderHooks() {
    AssetLoaderHooks hooks;
    hooks.StartFreshWorld = NewWorld;
    hooks.PrepareGhost = PrepareGhost;
    hooks.LoadSounds = LoadSoundSets;
    return hooks;
}

AssetLoaderHooks LoaderHooks = DefaultLoaderHooks();
CatalogueSoundHooks SoundHooks{AddToSoundSet, FreeSoundSet};

double SteadyMilliseconds() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Both the start of a step and its later checks read this clock, so the hook should not be
// exchanged in the middle of a step.
double Now() { return LoaderHooks.NowMilliseconds ? LoaderHooks.NowMilliseconds() : SteadyMilliseconds(); }

// Loads one picture of a record; 0 when there is no loader (no window) or
// the record names no picture at all.
unsigned LoadPicture(const std::string& name, const std::string& folder, int& width, int& height,
                     PictureAlpha* alpha = nullptr) {
    // Set before the early return, because the floor and wall loaders pass in uninitialised
    // variables.
    width = height = 0;
    if (name.empty() || !LoaderHooks.LoadTexture) return 0;
    return LoaderHooks.LoadTexture(ResolveRecordAsset(name, folder), width, height, alpha);
}

void LoadDoorAssets(DoorType& door) {
    int width = 0, height = 0;
    door.Texture = LoadPicture(door.TextureName, door.SourceFolder, width, height);
    door.Atlas.AtlasWidth = float(width);
    door.Atlas.AtlasHeight = float(height);
    if (!door.JsonName.empty()) {
        std::string error;
        std::string path = ResolveRecordAsset(door.JsonName, door.SourceFolder);
        if (!LoadAtlasFramesCached(RecordFrameCachePath(door.JsonName, door.SourceFolder), path, door.Atlas, error)) {
            ShowProblem("There is an issues with the Doors json file " + door.Name + " - " + error);
            if (!door.FromMod) QuitRequested = true;  // a mod's broken door is only reported
        }
    }
    door.AssetsLoaded = true;
}

// A type already loaded that reads the same picture with the same atlas
// (two kinds of visitor dressed alike): the same frames, the same
// outlines. Null when there is none.
const SpriteType* LoadedTypeWithSamePicture(const SpriteType& type) {
    if (type.TextureName.empty()) return nullptr;
    for (const auto& [index, other] : Catalogue.SpriteTypes)
        if (other && other.get() != &type && other->AssetsLoaded && other->Texture != 0 &&
            other->TextureName == type.TextureName && other->SourceFolder == type.SourceFolder &&
            other->Animates == type.Animates && (!type.Animates || other->JsonName == type.JsonName))
            return other.get();
    return nullptr;
}

void LoadSpriteAssets(SpriteType& type) {
    // The renderer would keep a second copy of the whole picture, four
    // bytes a pixel, for as long as the game runs; the texture is shared
    // instead (textures of the catalogue are never deleted).
    if (const SpriteType* same = LoadedTypeWithSamePicture(type)) {
        type.Texture = same->Texture;
        type.Atlas = same->Atlas;
        type.Outlines = same->Outlines;
        type.AssetsLoaded = true;
        return;
    }
    int width = 0, height = 0;
    PictureAlpha alpha;
    type.Texture = LoadPicture(type.TextureName, type.SourceFolder, width, height, &alpha);
    type.Atlas.AtlasWidth = float(width);
    type.Atlas.AtlasHeight = float(height);
    if (type.Animates) {
        std::string error;
        std::string path = ResolveRecordAsset(type.JsonName, type.SourceFolder);
        if (!LoadAtlasFramesCached(RecordFrameCachePath(type.JsonName, type.SourceFolder), path, type.Atlas, error)) {
            ShowProblem("There is an issues with the Sprite Texture Info " + type.Name + " - " + error);
            if (!type.FromMod) QuitRequested = true;  // a mod's broken atlas is only reported
        }
    }
    // Without the picture's bytes (no window) the type is drawn whole.
    type.Outlines.clear();
    if (!alpha.alpha.empty()) type.Outlines = PictureOutlines(alpha, type.Animates ? &type.Atlas : nullptr);
    type.AssetsLoaded = true;
}

// The texture number itself marks a tile picture as done: nonzero is not loaded again.
void LoadFloorAssets(TileType& tile) {
    int width, height;
    if (!tile.FloorTexture) tile.FloorTexture = LoadPicture(tile.Image, tile.SourceFolder, width, height);
    if (tile.HasChecker && !tile.Checker.empty() && !tile.CheckerTexture)
        tile.CheckerTexture = LoadPicture(tile.Checker, tile.SourceFolder, width, height);
}

void LoadWallAssets(TileType& tile) {
    int width, height;
    if (!tile.LeftWallTexture)
        tile.LeftWallTexture = LoadPicture(tile.ImageL, tile.SourceFolder, width, height, &tile.LeftWallAlpha);
    if (!tile.RightWallTexture)
        tile.RightWallTexture = LoadPicture(tile.ImageR, tile.SourceFolder, width, height, &tile.RightWallAlpha);
}

// The game's own pictures the load has still to read, in the order it
// reads them. A mod's are left out: its names are checked as they are read.
std::vector<std::string> PicturesToRead() {
    std::vector<std::string> paths;
    auto add = [&paths](const std::string& name, const std::string& folder) {
        if (!name.empty() && folder.empty()) paths.push_back(AssetDirectory() + name);
    };
    for (auto& [index, door] : Catalogue.DoorTypes)
        if (!door->AssetsLoaded && !door->Texture) add(door->TextureName, door->SourceFolder);
    // A picture that types share is read once (see LoadSpriteAssets).
    std::set<std::tuple<std::string, std::string, bool, std::string>> sprites;
    for (auto& [index, type] : Catalogue.SpriteTypes)
        if (!type->AssetsLoaded &&
            sprites.emplace(type->SourceFolder, type->TextureName, type->Animates, type->Animates ? type->JsonName : "")
                .second)
            add(type->TextureName, type->SourceFolder);
    for (auto& [index, tile] : Catalogue.TileTypes) {
        if (!tile->FloorTexture) add(tile->Image, tile->SourceFolder);
        if (tile->HasChecker && !tile->Checker.empty() && !tile->CheckerTexture) add(tile->Checker, tile->SourceFolder);
    }
    for (auto& [index, tile] : Catalogue.TileTypes) {
        if (!tile->LeftWallTexture) add(tile->ImageL, tile->SourceFolder);
        if (!tile->RightWallTexture) add(tile->ImageR, tile->SourceFolder);
    }
    return paths;
}

bool LoadForeseen = false;  // this load has named its pictures

// The walk of one step: every item is counted, finished ones cost nothing,
// and the budget is checked before each item.
struct Step {
    double start;
    int& counter;
    // Time exactly at the budget counts as used up. The check comes between items, so a step that
    // goes on at 16 ms finishes the next picture however long it takes.
    bool OutOfTime() const { return !(Now() - start < AssetStepBudgetMilliseconds); }
};
}  // namespace

// Replaces the whole record. To change a few hooks and keep the others, start from a copy of
// CurrentAssetLoaderHooks, as InstallGameAssetHooks does.
void SetAssetLoaderHooks(const AssetLoaderHooks& hooks) { LoaderHooks = hooks; }
const AssetLoaderHooks& CurrentAssetLoaderHooks() { return LoaderHooks; }
void SetCatalogueSoundHooks(const CatalogueSoundHooks& hooks) { SoundHooks = hooks; }

void CatalogueAddSound(const std::string& event, const std::string& file, int owner) {
    if (SoundHooks.AddToSoundSet) SoundHooks.AddToSoundSet(event, file, owner);
}

void CatalogueAddRecordSound(const std::string& event, const std::string& file, int owner, const RecordSource& source) {
    const std::string name = source.FromMod ? ResolveRecordSound(file, source.Folder) : file;
    if (!name.empty()) CatalogueAddSound(event, name, owner);
}

void CatalogueFreeSounds(int owner) {
    if (SoundHooks.FreeSoundSet) SoundHooks.FreeSoundSet(owner);
}

namespace {
// A mod's names are read relative to its folder: nothing absolute, and no
// step up out of it.
bool NameStaysDown(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    const fs::path path(name);
    if (path.is_absolute() || path.has_root_name()) return false;
    for (const fs::path& part : path)
        if (part == "..") return false;
    return true;
}

void RefuseModName(const std::string& name, const std::string& folder, const char* why) {
    std::fprintf(stderr, "The mod %s names \"%s\", which %s; it is refused and counts as missing\n", folder.c_str(),
                 name.c_str(), why);
}

// Where a mod's file is: its own folder first, then the asset directory;
// "null" when it is in neither or would lead outside both.
std::string ResolveModFile(const std::string& name, const std::string& folder, bool report) {
    if (!NameStaysDown(name)) {
        RefuseModName(name, folder, "reaches outside the mod's folder");
        return "null";
    }
    const std::string local = folder + "/" + name;
    if (IsRegularFile(local)) {
        if (ResolvesInside(local, folder)) return local;
        RefuseModName(name, folder, "leads outside the mod's folder");
        return "null";
    }
    const std::string shared = AssetDirectory() + name;
    if (IsRegularFile(shared)) {
        if (ResolvesInside(shared, AssetDirectory())) return shared;
        RefuseModName(name, folder, "leads outside the asset directory");
        return "null";
    }
    return report ? AssetPath(name) : "null";
}
}  // namespace

std::string ResolveRecordAsset(const std::string& name, const std::string& sourceFolder) {
    if (sourceFolder.empty()) return AssetPath(name);
    return ResolveModFile(name, sourceFolder, true);
}

std::string RecordFrameCachePath(const std::string& jsonName, const std::string& sourceFolder) {
    if (sourceFolder.empty()) return AssetDirectory() + FrameCacheName(jsonName);
    // A mod's caches stay with the mod, whatever its descriptions are
    // called: a mod atlas named like one of the game's must never rewrite
    // the game's cache. A name that may not be read writes no cache.
    if (!NameStaysDown(jsonName)) return "";
    return sourceFolder + "/" + FrameCacheName(jsonName);
}

std::string ResolveRecordSound(const std::string& name, const std::string& sourceFolder) {
    if (sourceFolder.empty()) return name;
    const std::string path = ResolveModFile(name, sourceFolder, false);
    if (path == "null") return NameStaysDown(name) ? name : "";
    // The sound store opens names in the asset directory; a mod's own
    // sound is named from there, by the way we have just checked.
    std::error_code ec;
    const fs::path relative = fs::relative(fs::canonical(path, ec), fs::canonical(AssetDirectory(), ec), ec);
    return ec ? "" : relative.generic_string();
}

void ForeseeAssetLoading() {
    if (Catalogue.AssetsLoaded || LoadForeseen) return;
    if (LoaderHooks.ForeseePictures) LoaderHooks.ForeseePictures(PicturesToRead());
    LoadForeseen = true;
}

std::string ProgressText() { return Catalogue.Progress; }

bool StepAssetLoading() {
    if (Catalogue.AssetsLoaded) return true;
    NoteFrameEvent(FrameEventLoading);
    ForeseeAssetLoading();

    int total = int(Catalogue.DoorTypes.size() + Catalogue.SpriteTypes.size() + 2 * Catalogue.TileTypes.size());
    Catalogue.Progress = "Loading Assets " + std::to_string(Catalogue.ProgressCounter) + " of " + std::to_string(total);
    Catalogue.ProgressCounter = 0;
    Step step{Now(), Catalogue.ProgressCounter};

    for (auto& [index, door] : Catalogue.DoorTypes) {
        if (step.OutOfTime()) return false;
        if (!door->AssetsLoaded && !door->Texture) LoadDoorAssets(*door);
        ++step.counter;
    }
    for (auto& [index, type] : Catalogue.SpriteTypes) {
        if (step.OutOfTime()) return false;
        if (!type->AssetsLoaded) LoadSpriteAssets(*type);
        ++step.counter;
    }
    for (auto& [index, tile] : Catalogue.TileTypes) {
        if (step.OutOfTime()) return false;
        LoadFloorAssets(*tile);
        ++step.counter;
    }
    for (auto& [index, tile] : Catalogue.TileTypes) {
        if (step.OutOfTime()) return false;
        LoadWallAssets(*tile);
        ++step.counter;
    }

    RebuildTileTable();
    if (LoaderHooks.StartFreshWorld) LoaderHooks.StartFreshWorld();
    if (LoaderHooks.PrepareGhost) LoaderHooks.PrepareGhost();
    if (LoaderHooks.SelectNormalShader) LoaderHooks.SelectNormalShader();

    Catalogue.AssetsLoaded = true;
    LoadForeseen = false;
    if (LoaderHooks.LoadSounds) LoaderHooks.LoadSounds();
    if (Catalogue.BaseSpriteTypes.empty()) {
        Catalogue.BaseSpriteTypes = Catalogue.SpriteTypes;
        Catalogue.BaseDoorTypes = Catalogue.DoorTypes;
        Catalogue.BaseTileTypes = Catalogue.TileTypes;
    }
    return true;
}
