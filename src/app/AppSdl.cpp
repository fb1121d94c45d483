/*
 * Opens the game's window with its OpenGL context, runs the main loop and turns SDL events into
 * key, mouse and wheel commands. ApplyOptions comes first, then ApplySettingsFile, which merges
 * the kept settings with the options just stored, and then Run, whose Init builds the window from
 * the result. Each pass of the loop handles events, runs a tick if one is due, draws, swaps and
 * then compares the window's real size with width and height. Those two fields convert mouse
 * pixels to interface points, so they have to match the window. The windowed fields hold the place
 * and size to return to from fullscreen.
 */
#include "app/AppSdl.h"

#include <GL/glew.h>

#include <SDL_image.h>

#include <algorithm>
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
#include "render/PictureDecodeAhead.h"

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
    // Debug is only switched on here: options without the debug word leave an earlier true as it
    // is.
    if (options.debug) Debug = true;
    // Kept whole because ApplySettingsFile needs the options again to choose the window.
    launchOptions = options;
}

// Only stores and chooses; Init applies keptSettings once the window and context exist. The
// windowed fields are filled here so that a start in fullscreen already has a place and size to go
// back to.
void CApp::ApplySettingsFile(const GameSettings& kept) {
    keptSettings = kept;
    windowChoice = ChooseWindow(kept, launchOptions);
    windowedWidth = windowChoice.width;
    windowedHeight = windowChoice.height;
    windowedPlaced = windowChoice.placed;
    windowedX = windowChoice.x;
    windowedY = windowChoice.y;
}

namespace {
// A kept window that no display shows any more (a monitor gone, a smaller
// desktop) opens where the window system puts it, no larger than the
// desktop.
void FitKeptWindow(WindowChoice& choice) {
    const int displays = SDL_GetNumVideoDisplays();
    // SDL answers with a negative number on failure; the choice then stays as it was kept.
    if (displays < 1) return;
    bool seen = false;
    SDL_Rect largest{0, 0, 0, 0};
    for (int d = 0; d < displays; ++d) {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(d, &b) != 0) continue;
        if (b.w * b.h > largest.w * largest.h) largest = b;
        // At least a corner of the title's height on this display.
        const bool onIt = choice.x + choice.width > b.x + 32 && choice.x < b.x + b.w - 32 && choice.y >= b.y - 8 &&
                          choice.y < b.y + b.h - 32;
        // One display is enough. On a 1920 by 1080 display at 0,0 a window at x 1887 still counts
        // and one at 1888 does not, while y may run from -8 to 1047.
        seen = seen || onIt;
    }
    // No display gave its bounds, so there is nothing to judge by; going on would shrink the
    // window to nothing.
    if (largest.w <= 0 || largest.h <= 0) return;
    if (choice.placed && !seen) choice.placed = false;
    // Each side is limited by itself: 2560 by 1000 on a 1920 by 1080 desktop becomes 1920 by 1000.
    choice.width = std::min(choice.width, largest.w);
    choice.height = std::min(choice.height, largest.h);
}

// The key event's own modifiers: the keyboard state can lag behind a
// window that has just changed its size and border.
bool KeyTogglesFullscreen(const SDL_KeyboardEvent& key) {
    const SDL_Keycode k = key.keysym.sym;
    return k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT));
}
}  // namespace

void CApp::SetDesktopFullscreen(bool on) {
    // Both kinds of fullscreen count as on, the borderless one made here and the one asked for at
    // launch, so asking for the present state does nothing.
    if (!window || on == (desktopFullscreen || fullscreen)) return;
    if (on) {
        // Read before the border and size change, since afterwards the windowed values could no
        // longer be asked for.
        SDL_GetWindowPosition(window, &windowedX, &windowedY);
        SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
        windowedPlaced = true;
        int display = SDL_GetWindowDisplayIndex(window);
        SDL_Rect bounds{0, 0, 640, 480};
        // A negative display index means SDL could not tell, and display 0 is taken. If the bounds
        // fail too, the 640 by 480 set above stays in use.
        if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0)
            std::fprintf(stderr, "the desktop's size is unknown: %s\n", SDL_GetError());
        // A borderless window over the desktop rather than a display mode
        // change: switching is instant and other windows stay as they are.
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
        desktopFullscreen = true;
    } else {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowedWidth, windowedHeight);
        // Without a known place, as after a fullscreen start with no kept position, the window is
        // centred.
        if (windowedPlaced)
            SDL_SetWindowPosition(window, windowedX, windowedY);
        else
            SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        // A window created for the fullscreen option lacks the resizable flag, so it is given
        // here.
        SDL_SetWindowResizable(window, SDL_TRUE);
        desktopFullscreen = false;
        // Cleared as well, or the test at the top would go on taking the window for fullscreen.
        fullscreen = false;
    }
    // Brings width, height and the view scale up to date at once instead of at the end of the
    // pass.
    FollowWindowSize();
}

void CApp::ToggleDesktopFullscreen() { SetDesktopFullscreen(!(desktopFullscreen || fullscreen)); }

KeptWindow CApp::CurrentWindow() {
    KeptWindow w;
    if (!window) return w;
    w.known = true;
    // Only the borderless state is reported; a run started with the fullscreen option counts as
    // windowed here.
    w.fullscreen = desktopFullscreen;
    // While the window covers the screen its own size is not the one to keep, so the remembered
    // windowed values are given instead.
    if (desktopFullscreen || fullscreen) {
        w.x = windowedPlaced ? windowedX : 0;
        w.y = windowedPlaced ? windowedY : 0;
        w.width = windowedWidth;
        w.height = windowedHeight;
    } else {
        SDL_GetWindowPosition(window, &w.x, &w.y);
        SDL_GetWindowSize(window, &w.width, &w.height);
    }
    return w;
}

void CApp::FollowWindowSize() {
    if (!window) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // An empty size is ignored, and OnResize stores the new one, so the next call with the same
    // size does nothing.
    if (w > 0 && h > 0 && (w != width || h != height)) OnResize(w, h);
}

namespace {
void AppendFormatted(std::string& text, const char* format, const char* detail) {
    char buffer[1000];
    // Longer text is cut to 999 characters and the closing zero. The format must take exactly one
    // string.
    std::snprintf(buffer, sizeof buffer, format, detail);
    text += buffer;
}
}  // namespace

// One attempt at a window and context. On failure it leaves behind what it had made, and the
// caller clears that through resetVideo before trying again; errorText gathers the messages of all
// attempts.
bool CApp::CreateWindowAndContext() {
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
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
        const int x = windowChoice.placed ? windowChoice.x : int(SDL_WINDOWPOS_UNDEFINED);
        const int y = windowChoice.placed ? windowChoice.y : int(SDL_WINDOWPOS_UNDEFINED);
        // ViewHalfWidth and ViewHalfHeight carry the full window size in pixels at this point, as
        // Init set them, not half of it.
        window = SDL_CreateWindow("Wraithly", x, y, int(ViewHalfWidth), int(ViewHalfHeight),
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    } else {
        window = SDL_CreateWindow("Wraithly", 0, 0, requestedWidth, requestedHeight,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
        // Replaces the 640 by 480 that Init assumed for fullscreen, so that the viewport and the
        // mouse conversion use the size asked for.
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
            // A retry comes through here again, so the icon of the attempt before is freed first.
            // A picture that fails to load only leaves the window without an icon.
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
    // Adds nothing to errorText; if no attempt wrote a message, Init shows its general sentence.
    if (renderer && std::strstr(renderer, "generic")) return false;

    // Has to be set before glewInit, which then looks up entry points even where a core context
    // does not list their extensions.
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
    // Works on the current context, so it follows its creation. A refusal is only a warning and
    // the game starts without VSync.
    if (SDL_GL_SetSwapInterval(1) < 0) {
        std::printf("Warning: Unable to set VSync! SDL Error: %s\n", SDL_GetError());
    }
    return true;
}

bool CApp::Init() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) return false;
    if (windowChoice.placed) {
        // Needs the video subsystem running, as it asks for the displays. It may change the
        // choice, so the windowed fields are copied again.
        FitKeptWindow(windowChoice);
        windowedPlaced = windowChoice.placed;
        windowedWidth = windowChoice.width;
        windowedHeight = windowChoice.height;
    }
    // 640 x 480 on the first start; afterwards the window as it was left.
    width = fullscreen ? 640 : windowChoice.width;
    height = fullscreen ? 480 : windowChoice.height;
    ViewHalfWidth = double(width);
    ViewHalfHeight = double(height);

    WindowAttempts attempts;
    // Writes the sample count into the member, which therefore holds the count of the latest
    // attempt.
    attempts.attempt = [this](int samples) {
        multisample = samples;
        return CreateWindowAndContext();
    };
    // Quitting the video subsystem destroys its windows, so both handles are cleared and cannot be
    // used stale.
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
        // The context goes before its window, while both handles are still valid.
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
    // One black frame is shown before FirstTimeInit, so the new window is not left undrawn while
    // that runs.
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);

    FirstTimeInit();
    ApplySettings(keptSettings);
    // Done from the windowed state, so SetDesktopFullscreen can record the real window's place and
    // size as the ones to return to.
    if (windowChoice.desktopFullscreen) SetDesktopFullscreen(true);

    LoadClockStart = PlatformCounter();
    // A counter of 10,000,000 counts a second gives 10,000 here.
    CountsPerMillisecond = double(PlatformCounterFrequency()) / 1000.0;
    SetViewScale(width, height);
    return true;
}

// Returns -1 when Init fails and 0 after an ordinary end.
int CApp::Run() {
    if (!Init()) return -1;
    SetPacingClock({PlatformCounter, PlatformCounterFrequency});
    SDL_Event event;
    PassClock clock;
    int passesSinceKept = 0;
    while (running) {
        clock.Start();
        while (SDL_PollEvent(&event)) OnEvent(&event);
        if (TickIndex % 200 != 0) PumpPlatformCallbacks();
        clock.Lap(PhaseEvents);
        if (TickDue()) {
            int t = TickIndex;
            // Raised before the tick runs: the first tick gets 0 while TickIndex already reads 1.
            // A pass runs at most one tick.
            TickIndex += 1;
            RunTick(t);
            clock.Lap(PhaseTick);
            PrepareFrame();
            clock.Lap(PhasePrepare);
            PacedTicks += 1;
        }
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // Drawing does not wait for a tick; a pass without one draws and swaps with no new
        // PrepareFrame.
        RenderFrame();
        clock.Lap(PhaseRender);
        SDL_GL_SwapWindow(window);
        clock.Lap(PhaseSwap);
        clock.EndPass();
        // Tested after the swap, so the pass still finishes and the settings are kept below.
        if (QuitRequested) running = false;
        FollowWindowSize();
        // What the player changed is kept about once a second.
        if (++passesSinceKept >= 60 || !running) {
            // Passes are counted, not time: 60 take a second at 60 a second and half that at 120.
            // The last pass keeps the settings whatever the count, while the window still exists
            // to be measured.
            passesSinceKept = 0;
            KeepSettingsIfChanged(CurrentSettings(CurrentWindow()));
        }
    }
    PrintFrameStatsIfEnabled();
    StopDecodingAhead();  // a game closed while loading: the worker ends before SDL does
    SDL_Quit();
    return 0;
}

void CApp::OnEvent(SDL_Event* event) {
    // F11 and Alt+Enter belong to the window, never to the game.
    if ((event->type == SDL_KEYDOWN || event->type == SDL_KEYUP) && KeyTogglesFullscreen(event->key)) {
        // Repeats are ignored, or holding the key would flip the window back and forth. The
        // release is swallowed too, so the game never sees half a key stroke.
        if (event->type == SDL_KEYDOWN && !event->key.repeat) ToggleDesktopFullscreen();
        return;
    }
    CEvent::OnEvent(event);
}

// SDL's codes for letters and digits equal their characters, which is why KeyCommand can compare
// them with 'a' or '1'.
void CApp::OnKeyDown(SDL_Keycode key) { KeyCommand(KeyPressed, int(key)); }

void CApp::OnKeyUp(SDL_Keycode key) { KeyCommand(KeyReleased, int(key)); }

void CApp::OnMouseMove(int x, int y, int dx, int dy, bool left, bool right, bool middle) {
    InterfacePoint p = PixelToInterface(x, y, width, height);
    // Left wins when both buttons are held. The middle button alone counts as plain motion, which
    // is sent with MouseLeft though nothing is pressed.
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

// Leaves the windowed size alone, as this also runs when the window grows over the desktop.
void CApp::OnResize(int w, int h) {
    SetViewScale(w, h);
    width = w;
    height = h;
}

// The pass under way still finishes, which lets Run keep the settings before the loop ends.
void CApp::OnExit() { running = false; }
