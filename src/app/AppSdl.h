#pragma once
// CApp owns the window and its GL context and runs the main loop.
#include <SDL.h>

#include <string>

#include "app/CommandLine.h"
#include "app/EventSdl.h"
#include "app/Settings.h"

class CApp : public CEvent {
public:
    bool running = true;
    SDL_Window* window = nullptr;
    SDL_GLContext glContext = nullptr;
    int width = 640;
    int height = 480;
    int multisample = 16;
    bool multisampleChosen = false;
    bool fullscreen = false;
    int requestedWidth = 0;
    int requestedHeight = 0;
    std::string errorText;
    // The window the player left last time, or the first start's.
    WindowChoice windowChoice;
    GameSettings keptSettings;
    // Borderless over the whole desktop (F11, Alt+Enter, or as left), and
    // the windowed place and size to go back to.
    bool desktopFullscreen = false;
    int windowedX = 0, windowedY = 0, windowedWidth = 640, windowedHeight = 480;
    bool windowedPlaced = false;

    ~CApp() override;

    void ApplyOptions(const LaunchOptions& options);
    // The kept settings merged under the command line's words.
    void ApplySettingsFile(const GameSettings& kept);

    // F11 and Alt+Enter: borderless over the desktop and back.
    void ToggleDesktopFullscreen();
    void SetDesktopFullscreen(bool on);
    // The window as it stands, to be kept in the settings.
    KeptWindow CurrentWindow();
    // Follows a size the window system gave without a resize event.
    void FollowWindowSize();

    int Run();
    bool Init();
    bool CreateWindowAndContext();

    void OnEvent(SDL_Event* event) override;
    void OnKeyDown(SDL_Keycode key) override;
    void OnKeyUp(SDL_Keycode key) override;
    void OnMouseMove(int x, int y, int dx, int dy, bool left, bool right, bool middle) override;
    void OnMouseWheel(bool up, bool down) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void OnRButtonDown(int x, int y) override;
    void OnRButtonUp(int x, int y) override;
    void OnResize(int width, int height) override;
    void OnExit() override;

private:
    SDL_Surface* icon = nullptr;
    LaunchOptions launchOptions;
};

// The application of this run, for the handlers that need the window size.
extern CApp* TheApp;
