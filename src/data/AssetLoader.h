#pragma once
// The pieces of the asset loader that need the window, the sound device or
// other subsystems are reached through these hooks, so the loader's order,
// time budget and bookkeeping run (and are tested) without a display. The
// game installs the real ones at start-up (InstallGameAssetHooks).
#include <string>
#include <vector>

struct PictureAlpha;

struct AssetLoaderHooks {
    // Loads a picture from a full path (clamped edges); fills its pixel size
    // and, when asked for, the picture's alpha bytes.
    unsigned (*LoadTexture)(const std::string& path, int& width, int& height, PictureAlpha* alpha) = nullptr;
    // Told at the start of a load which of the game's own pictures it will
    // read, in order (full paths), so they can be decoded ahead.
    void (*ForeseePictures)(const std::vector<std::string>& paths) = nullptr;
    // Milliseconds on a steady clock; the loader measures its budget with it.
    double (*NowMilliseconds)() = nullptr;
    // The end of a load: a fresh world, the ghost, the normal shader, the
    // catalogue's sounds into the effect channel.
    void (*StartFreshWorld)() = nullptr;
    void (*PrepareGhost)() = nullptr;
    void (*SelectNormalShader)() = nullptr;
    void (*LoadSounds)() = nullptr;
};

// Replaces the hooks; a null member skips that step (and a missing texture
// loader loads no pictures). At program start the fresh world and the sound
// sets are already hooked up.
void SetAssetLoaderHooks(const AssetLoaderHooks& hooks);
const AssetLoaderHooks& CurrentAssetLoaderHooks();

// The catalogue registers each type's and each trait's sounds in the sound
// store through these (the sound store's own operations at program start).
struct CatalogueSoundHooks {
    void (*AddToSoundSet)(const std::string& event, const std::string& file, int owner) = nullptr;
    void (*FreeSoundSet)(int owner) = nullptr;
};
void SetCatalogueSoundHooks(const CatalogueSoundHooks& hooks);

// One frame at 60 Hz, the loader's budget per step.
inline constexpr double AssetStepBudgetMilliseconds = 16.666666666666668;

// Where a record's picture or atlas description is: a mod's own folder
// first, then the asset directory (AssetPath, which reports a missing
// file). A mod's name stays inside those two folders: a name with "..", an
// absolute name, or one that leads (symlinks followed) outside both is
// refused with a line on standard error and answers "null", like a
// missing file.
std::string ResolveRecordAsset(const std::string& name, const std::string& sourceFolder);

// Where the frame cache of a record's atlas lives: the asset directory for
// the game's own records, the mod's folder for a mod's (never the asset
// directory). Empty when the name may not be used at all.
std::string RecordFrameCachePath(const std::string& jsonName, const std::string& sourceFolder);

// The name to hand the sound store (which opens names in the asset
// directory) for a record's sound. The game's own names pass unchanged; a
// mod's sound is found in its folder first, then in the asset directory,
// under the same rules as its pictures. Empty when the name is refused.
std::string ResolveRecordSound(const std::string& name, const std::string& sourceFolder);
