#pragma once
// CEvent decodes a window event and calls one handler per kind of event.
// Its handlers do nothing; CApp overrides the ones the game needs.
#include <SDL.h>

#include <cstdint>

// Events decoded since the start: whatever the player does counts here.
inline uint64_t EventsDecoded = 0;

class CEvent {
public:
    virtual ~CEvent();                                     // slot 0
    virtual void OnEvent(SDL_Event* event);                // slot 1
    virtual void OnInputFocus() {}                         // slot 2 (never dispatched)
    virtual void OnInputBlur() {}                          // slot 3 (never dispatched)
    virtual void OnKeyDown(SDL_Keycode key) {}             // slot 4
    virtual void OnKeyUp(SDL_Keycode key) {}               // slot 5
    virtual void OnMouseFocus() {}                         // slot 6 (never dispatched)
    virtual void OnMouseBlur() {}                          // slot 7 (never dispatched)
    virtual void OnMouseMove(int x, int y, int dx, int dy, bool left, bool right, bool middle) {}  // slot 8
    virtual void OnMouseWheel(bool up, bool down) {}       // slot 9
    virtual void OnLButtonDown(int x, int y) {}            // slot 10
    virtual void OnLButtonUp(int x, int y) {}              // slot 11
    virtual void OnRButtonDown(int x, int y) {}            // slot 12
    virtual void OnRButtonUp(int x, int y) {}              // slot 13
    virtual void OnMButtonDown(int x, int y) {}            // slot 14
    virtual void OnMButtonUp(int x, int y) {}              // slot 15
    virtual void OnJoyAxis(int device, int axis, int value) {}             // slot 16
    virtual void OnJoyButtonDown(int device, int button) {}                // slot 17
    virtual void OnJoyButtonUp(int device, int button) {}                  // slot 18
    virtual void OnJoyHat(int device, int hat, int value) {}               // slot 19
    virtual void OnJoyBall(int device, int ball, int dx, int dy) {}        // slot 20
    virtual void OnMinimize() {}                           // slot 21 (never dispatched)
    virtual void OnRestore() {}                            // slot 22 (never dispatched)
    virtual void OnResize(int width, int height) {}        // slot 23
    virtual void OnExpose() {}                             // slot 24 (never dispatched)
    virtual void OnExit() {}                               // slot 25
    virtual void OnUser(int type, int code, void* data1, void* data2) {}  // slot 26
};
