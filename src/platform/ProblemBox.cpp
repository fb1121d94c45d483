/*
 * Sends a problem's text to the installed presenter or to standard error and counts it either way.
 * The presenter is passed over when WRAITHLY_PROBLEMS is exactly "stderr", which is looked up anew
 * for each problem while a presenter is set.
 */
#include "platform/ProblemBox.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

const char* const ProblemCaption = "Oh Noes Wraithly has a problem";

namespace {
ProblemPresenter Presenter = nullptr;
int Shown = 0;

bool ProblemsToStderr() {
    const char* mode = std::getenv("WRAITHLY_PROBLEMS");
    return mode && !std::strcmp(mode, "stderr");
}
}  // namespace

void SetProblemPresenter(ProblemPresenter presenter) { Presenter = presenter; }

void ShowProblem(const std::string& text) {
    ++Shown;
    if (Presenter && !ProblemsToStderr()) {
        Presenter(ProblemCaption, text.c_str());
        return;
    }
    std::fprintf(stderr, "%s: %s\n", ProblemCaption, text.c_str());
    std::fflush(stderr);
}

int ProblemsShown() { return Shown; }
