// Wraithly: build a haunted house and frighten the visitors out of it.
#include <SDL.h>

#include <cstdio>
#include <exception>

#include "app/AppSdl.h"
#include "app/CommandLine.h"
#include "app/Settings.h"
#include "platform/Achievements.h"
#include "platform/CrashComment.h"
#include "platform/HeapKeeping.h"
#include "platform/LocalStatsService.h"
#include "platform/ProblemBoxSdl.h"
#include "ui/Messages.h"

int main(int argc, char** argv) {
    // First of all: everything after this, the achievements file read
    // before the window opens included, leaves a crash file if it faults.
    InstallCrashHandler();
    KeepFreedHeapMemory(GameHeapKeepBytes);
    if (SDL_Init(SDL_INIT_EVERYTHING) < 0) {
        // Without joystick or haptic support (a server, a container) the
        // game still runs; only a missing video or audio layer stops it.
        if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_EVENTS) < 0) return 0;
    }
    InstallProblemMessageBox();
    StartPlatformService();
    // A new achievement shows as a short message, like the building hints.
    SetUnlockAnnouncer([](const std::string& text) { ShowMessageAtTop(text, 1.0); });

    CApp* app = new CApp();
    TheApp = app;
    app->ApplyOptions(ReadCommandLine(argc, argv));
    app->ApplySettingsFile(ReadSettings());

    int result;
    try {
        result = app->Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Wraithly stopped: %s\n", e.what());
        result = -1;
    } catch (...) {
        result = -1;
    }
    TheApp = nullptr;
    delete app;
    return result;
}
