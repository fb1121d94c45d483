// The asset loader's steps that need the window: pictures into GL textures,
// the high-resolution clock, and the world shader.
#include "app/Frame.h"
#include "data/AssetLoader.h"
#include "data/GameAssetHooks.h"
#include "platform/Counter.h"
#include "render/PictureDecodeAhead.h"
#include "render/Shaders.h"
#include "render/Texture.h"
#include "tutorial/GuideGl.h"
#include "ui/UiListDraw.h"

namespace {
unsigned LoadClampedTexture(const std::string& path, int& width, int& height, PictureAlpha* alpha) {
    return LoadTexture(path, false, width, height, alpha);
}

// The catalogue's pictures, then Bob's and the interface's, which the
// loading screen reads alongside them.
void DecodeAheadOfTheLoad(const std::vector<std::string>& paths) {
    DecodeAhead(paths);
    DecodeAhead(GuidePicturePaths());
    DecodeAhead(InterfacePicturePaths());
}

double CounterMilliseconds() { return double(PlatformCounter() - LoadClockStart) / CountsPerMillisecond; }
}  // namespace

void InstallGameAssetHooks() {
    AssetLoaderHooks hooks = CurrentAssetLoaderHooks();
    hooks.LoadTexture = LoadClampedTexture;
    hooks.ForeseePictures = DecodeAheadOfTheLoad;
    hooks.NowMilliseconds = CounterMilliseconds;
    hooks.SelectNormalShader = UseNormalFastWorld;
    SetAssetLoaderHooks(hooks);
}
