#pragma once
// The real game's catalogue and generated pictures, loaded once per test
// program from the build's Assets, for GL scenes drawn by the game's own
// frame code. A scene skips itself (with the reason) when the assets are
// not built.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Frame.h"
#include "app/LoopState.h"
#include "data/DataCatalogue.h"
#include "data/GameAssetHooks.h"
#include "platform/Counter.h"
#include "platform/ProgramDirectory.h"
#include "render/PictureDecodeAhead.h"
#include "sprites/PlacementPreview.h"

namespace built_game {

inline std::string BuildDir() {
    const char* env = std::getenv("WRAITHLY_BUILD_DIR");
    return env && *env ? env : WRAITHLY_BUILD_DIR;
}

// `marker` is a generated picture the scenes need, so a half-built tree
// counts as not built.
inline bool LoadGameOnce(const std::string& marker, std::string& why) {
    namespace fs = std::filesystem;
    static int state = 0;  // 0 not tried, 1 loaded, 2 failed
    static std::string reason;
    if (state == 0) {
        const std::string assets = BuildDir() + "/Assets";
        if (!fs::exists(assets + "/Sprites.json") || !fs::exists(assets + "/" + marker)) {
            reason = "the generated assets are not built in " + assets;
            state = 2;
        } else {
            OverrideAssetDirectory(assets);
            InstallGameAssetHooks();
            LoadClockStart = PlatformCounter();
            CountsPerMillisecond = double(PlatformCounterFrequency()) / 1000.0;
            InstallPlacementPreview();
            if (!LoadCatalogue()) {
                reason = "the catalogue did not load";
                state = 2;
            } else {
                int steps = 0;
                while (!StepAssetLoading() && ++steps < 100000) {
                }
                // The game's loading screen goes on to read Bob's and the
                // interface's pictures decoded meanwhile; here they are
                // read on first use, so nothing decoded is kept waiting.
                StopDecodingAhead();
                GameInitialised = true;
                state = Catalogue.AssetsLoaded ? 1 : 2;
                if (state == 2) reason = "the pictures did not load";
            }
        }
    }
    why = reason;
    return state == 1;
}

}  // namespace built_game
