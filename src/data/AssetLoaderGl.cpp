// The asset loader's steps that need the window: pictures into GL textures,
// the high-resolution clock, and the world shader.
#include "app/Frame.h"
#include "data/AssetLoader.h"
#include "data/GameAssetHooks.h"
#include "platform/Counter.h"
#include "render/PictureDecodeAhead.h"
#include "render/Shaders.h"
#include "render/Texture.h"

namespace {
unsigned LoadClampedTexture(const std::string& path, int& width, int& height, PictureAlpha* alpha) {
    return LoadTexture(path, false, width, height, alpha);
}

double CounterMilliseconds() { return double(PlatformCounter() - LoadClockStart) / CountsPerMillisecond; }
}  // namespace

void InstallGameAssetHooks() {
    AssetLoaderHooks hooks = CurrentAssetLoaderHooks();
    hooks.LoadTexture = LoadClampedTexture;
    hooks.ForeseePictures = DecodeAhead;
    hooks.NowMilliseconds = CounterMilliseconds;
    hooks.SelectNormalShader = UseNormalFastWorld;
    SetAssetLoaderHooks(hooks);
}
