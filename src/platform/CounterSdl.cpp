/*
 * Reads SDL's performance counter; a tick difference divided by the frequency gives seconds.
 */
#include <SDL.h>

#include "platform/Counter.h"

uint64_t PlatformCounter() { return SDL_GetPerformanceCounter(); }

uint64_t PlatformCounterFrequency() { return SDL_GetPerformanceFrequency(); }
