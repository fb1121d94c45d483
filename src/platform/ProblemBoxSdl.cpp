#include "platform/ProblemBoxSdl.h"

#include <SDL.h>

#include <cstdio>

#include "platform/ProblemBox.h"

namespace {
void ShowInMessageBox(const char* caption, const char* text) {
    // No owner window: the box must work before the window exists too.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", caption, text);
}
}  // namespace

void InstallProblemMessageBox() { SetProblemPresenter(ShowInMessageBox); }
