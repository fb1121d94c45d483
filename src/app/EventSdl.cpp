/*
 * Turns an SDL event into a handler call by a switch on its type, with a second test inside for
 * window events and mouse buttons. The handlers are virtual and get unpacked arguments, so an
 * override never touches the SDL structure. EventsDecoded rises before the switch and therefore
 * also counts events that reach no handler.
 */
#include "app/EventSdl.h"

CEvent::~CEvent() = default;

void CEvent::OnEvent(SDL_Event* event) {
    ++EventsDecoded;
    switch (event->type) {
        case SDL_QUIT:
            OnExit();
            break;
        case SDL_WINDOWEVENT:
            // Only the size matters; focus, exposure and the rest are ignored.
            if (event->window.event == SDL_WINDOWEVENT_RESIZED)
                OnResize(event->window.data1, event->window.data2);
            break;
        // Listed only to be dropped: without this case it would fall to the default and reach
        // OnUser.
        case SDL_SYSWMEVENT:
            break;
        case SDL_KEYDOWN:
            // The repeats of a held key arrive here as further key-downs, because the event's
            // repeat field is not looked at.
            OnKeyDown(event->key.keysym.sym);
            break;
        case SDL_KEYUP:
            OnKeyUp(event->key.keysym.sym);
            break;
        case SDL_MOUSEMOTION: {
            // A bit mask of the buttons held during the move. Left and right together give 1 + 4 =
            // 5, so left and right are true and middle (2) is false.
            Uint32 state = event->motion.state;
            OnMouseMove(event->motion.x, event->motion.y, event->motion.xrel, event->motion.yrel,
                        (state & SDL_BUTTON_LMASK) != 0, (state & SDL_BUTTON_RMASK) != 0,
                        (state & SDL_BUTTON_MMASK) != 0);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            switch (event->button.button) {
                case SDL_BUTTON_LEFT: OnLButtonDown(event->button.x, event->button.y); break;
                case SDL_BUTTON_MIDDLE: OnMButtonDown(event->button.x, event->button.y); break;
                case SDL_BUTTON_RIGHT: OnRButtonDown(event->button.x, event->button.y); break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            switch (event->button.button) {
                case SDL_BUTTON_LEFT: OnLButtonUp(event->button.x, event->button.y); break;
                case SDL_BUTTON_MIDDLE: OnMButtonUp(event->button.x, event->button.y); break;
                case SDL_BUTTON_RIGHT: OnRButtonUp(event->button.x, event->button.y); break;
                default: break;
            }
            break;
        // Only the sign of y counts: a fast spin reported as 3 makes one call, just as 1 does.
        case SDL_MOUSEWHEEL:
            // A purely sideways wheel (0) counts as up.
            if (event->wheel.y < 0) OnMouseWheel(false, true);
            else OnMouseWheel(true, false);
            break;
        case SDL_JOYAXISMOTION:
            OnJoyAxis(event->jaxis.which, event->jaxis.axis, event->jaxis.value);
            break;
        case SDL_JOYBALLMOTION:
            OnJoyBall(event->jball.which, event->jball.ball, event->jball.xrel, event->jball.yrel);
            break;
        case SDL_JOYHATMOTION:
            OnJoyHat(event->jhat.which, event->jhat.hat, event->jhat.value);
            break;
        case SDL_JOYBUTTONDOWN:
            OnJoyButtonDown(event->jbutton.which, event->jbutton.button);
            break;
        case SDL_JOYBUTTONUP:
            OnJoyButtonUp(event->jbutton.which, event->jbutton.button);
            break;
        // Every type without a case lands here. Only its low byte is passed on: SDL_USEREVENT,
        // 0x8000, arrives as 0 and 0x8001 as 1.
        default:
            OnUser(int(event->type & 0xFF), event->user.code, event->user.data1, event->user.data2);
            break;
    }
}
