#pragma once
// CApp owns the window and its GL context and runs the main loop.
#include <SDL.h>

#include <string>

#include "app/CommandLine.h"
#include "app/EventSdl.h"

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

    ~CApp() override;

    void ApplyOptions(const LaunchOptions& options);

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
};

// The application of this run, for the handlers that need the window size.
extern CApp* TheApp;
