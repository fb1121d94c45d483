#include "app/AppSdl.h"

#include <GL/glew.h>

#include <SDL_image.h>

#include <cstdio>
#include <cstring>

#include "app/Commands.h"
#include "app/Files.h"
#include "app/Frame.h"
#include "app/FrameStats.h"
#include "app/LoopState.h"
#include "app/Pacing.h"
#include "app/Tick.h"
#include "app/View.h"
#include "app/WindowRetry.h"
#include "platform/Achievements.h"
#include "platform/Counter.h"

CApp* TheApp = nullptr;

CApp::~CApp() {
    if (icon) SDL_FreeSurface(icon);
}

void CApp::ApplyOptions(const LaunchOptions& options) {
    multisample = options.multisample;
    multisampleChosen = options.multisampleChosen;
    fullscreen = options.fullscreen;
    requestedWidth = options.requestedWidth;
    requestedHeight = options.requestedHeight;
    if (options.debug) Debug = true;
}

namespace {
void AppendFormatted(std::string& text, const char* format, const char* detail) {
    char buffer[1000];
    std::snprintf(buffer, sizeof buffer, format, detail);
    text += buffer;
}
}  // namespace

bool CApp::CreateWindowAndContext() {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_BUFFER_SIZE, 32);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (multisample >= 1) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample);
    } else {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    }
    // A 3.0 core request; the checks below insist on 3.1 or later, which
    // drivers hand out for it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);

    if (!fullscreen) {
        window = SDL_CreateWindow("Wraithly", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, int(ViewHalfWidth),
                                  int(ViewHalfHeight), SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    } else {
        window = SDL_CreateWindow("Wraithly", 0, 0, requestedWidth, requestedHeight,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
        width = requestedWidth;
        height = requestedHeight;
        ViewHalfWidth = requestedWidth;
        ViewHalfHeight = requestedHeight;
    }
    if (!window) {
        AppendFormatted(errorText, "Window could not be created! SDL Error: %s\n", SDL_GetError());
        return false;
    }

    if (!fullscreen) {
        const std::string& iconPath = WindowIconPath();
        if (iconPath != "null") {
            if (icon) SDL_FreeSurface(icon);
            icon = IMG_Load(iconPath.c_str());
            if (icon) SDL_SetWindowIcon(window, icon);
        }
    }

    glContext = SDL_GL_CreateContext(window);
    if (!glContext) {
        AppendFormatted(errorText, "OpenGL context could not be created! SDL Error: %s\n", SDL_GetError());
        return false;
    }

    // A software fallback that names itself "generic" cannot run the game.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer && std::strstr(renderer, "generic")) return false;

    glewExperimental = GL_TRUE;
    GLenum glewError = glewInit();
    // GLEW answers "no GLX display" on Wayland-hosted contexts while every
    // entry point still resolves; only a real failure stops the start.
    if (glewError != GLEW_OK && glewError != GLEW_ERROR_NO_GLX_DISPLAY) {
        AppendFormatted(errorText, "This version of OpenGL is not supported\n Error initializing GLEW!\n%s\n",
                        reinterpret_cast<const char*>(glewGetErrorString(glewError)));
        return false;
    }
    if (!GLEW_VERSION_3_1) {
        errorText +=
            "Your version of OpenGL is not supported\nThis game requires OpenGL version 3.1\nUpdating your drivers "
            "video may help\n";
        return false;
    }
    if (!GLEW_ARB_vertex_array_object && !GLEW_VERSION_3_0) {
        errorText +=
            "Your version of OpenGL is not supported\nVertex Array Object not found\nUpdating your drivers video "
            "may help\n";
        return false;
    }
    if (SDL_GL_SetSwapInterval(1) < 0) {
        std::printf("Warning: Unable to set VSync! SDL Error: %s\n", SDL_GetError());
    }
    return true;
}

bool CApp::Init() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) return false;
    ViewHalfWidth = 640.0;
    ViewHalfHeight = 480.0;
    width = 640;
    height = 480;

    WindowAttempts attempts;
    attempts.attempt = [this](int samples) {
        multisample = samples;
        return CreateWindowAndContext();
    };
    attempts.resetVideo = [this]() {
        window = nullptr;
        glContext = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
    };
    if (!CreateWindowWithRetries(attempts, multisample)) {
        // Even a window without multisampling failed: say why and give up
        // instead of trying the same thing forever.
        ShowProblem(errorText.empty() ? std::string("The game window could not be created.") : errorText);
        return false;
    }
    if (DropMultisampling(multisample, multisampleChosen,
                          reinterpret_cast<const char*>(glGetString(GL_RENDERER)))) {
        // Once more without samples; should that fail, the window we had
        // is made again as it was.
        const int had = multisample;
        SDL_GL_DeleteContext(glContext);
        SDL_DestroyWindow(window);
        attempts.resetVideo();
        multisample = 0;
        if (!CreateWindowAndContext()) {
            attempts.resetVideo();
            multisample = had;
            if (!CreateWindowWithRetries(attempts, multisample)) {
                ShowProblem(errorText.empty() ? std::string("The game window could not be created.") : errorText);
                return false;
            }
        }
        std::printf("Software renderer: drawing without multisampling\n");
    }
    // Windows are made hidden and only the one the game keeps is shown:
    // the player (and a window manager) never sees one flash by.
    SDL_ShowWindow(window);

    glEnable(GL_MULTISAMPLE);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POLYGON_SMOOTH);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glViewport(0, 0, int(ViewHalfWidth), int(ViewHalfHeight));
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);

    FirstTimeInit();

    LoadClockStart = PlatformCounter();
    CountsPerMillisecond = double(PlatformCounterFrequency()) / 1000.0;
    SetViewScale(width, height);
    return true;
}

int CApp::Run() {
    if (!Init()) return -1;
    SetPacingClock({PlatformCounter, PlatformCounterFrequency});
    SDL_Event event;
    PassClock clock;
    while (running) {
        clock.Start();
        while (SDL_PollEvent(&event)) OnEvent(&event);
        if (TickIndex % 200 != 0) PumpPlatformCallbacks();
        clock.Lap(PhaseEvents);
        if (TickDue()) {
            int t = TickIndex;
            TickIndex += 1;
            RunTick(t);
            clock.Lap(PhaseTick);
            PrepareFrame();
            clock.Lap(PhasePrepare);
            PacedTicks += 1;
        }
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        RenderFrame();
        clock.Lap(PhaseRender);
        SDL_GL_SwapWindow(window);
        clock.Lap(PhaseSwap);
        clock.EndPass();
        if (QuitRequested) running = false;
    }
    PrintFrameStatsIfEnabled();
    SDL_Quit();
    return 0;
}

void CApp::OnEvent(SDL_Event* event) { CEvent::OnEvent(event); }

void CApp::OnKeyDown(SDL_Keycode key) { KeyCommand(KeyPressed, int(key)); }

void CApp::OnKeyUp(SDL_Keycode key) { KeyCommand(KeyReleased, int(key)); }

void CApp::OnMouseMove(int x, int y, int dx, int dy, bool left, bool right, bool middle) {
    InterfacePoint p = PixelToInterface(x, y, width, height);
    if (left) MouseCommand(MouseDrag, MouseLeft, p.x, p.y);
    else if (right) MouseCommand(MouseDrag, MouseRight, p.x, p.y);
    else MouseCommand(MouseMotion, MouseLeft, p.x, p.y);
}

void CApp::OnMouseWheel(bool up, bool down) { WheelZoom(up, down); }

void CApp::OnLButtonDown(int x, int y) {
    InterfacePoint p = PixelToInterface(x, y, width, height);
    MouseCommand(MousePress, MouseLeft, p.x, p.y);
}

void CApp::OnLButtonUp(int x, int y) {
    InterfacePoint p = PixelToInterface(x, y, width, height);
    MouseCommand(MouseRelease, MouseLeft, p.x, p.y);
}

void CApp::OnRButtonDown(int x, int y) {
    InterfacePoint p = PixelToInterface(x, y, width, height);
    MouseCommand(MousePress, MouseRight, p.x, p.y);
}

void CApp::OnRButtonUp(int x, int y) {
    InterfacePoint p = PixelToInterface(x, y, width, height);
    MouseCommand(MouseRelease, MouseRight, p.x, p.y);
}

void CApp::OnResize(int w, int h) {
    SetViewScale(w, h);
    width = w;
    height = h;
}

void CApp::OnExit() { running = false; }
