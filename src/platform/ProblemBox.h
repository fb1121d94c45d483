#pragma once
// The modal problem box ("Oh Noes Wraithly has a problem").
#include <string>

extern const char* const ProblemCaption;

// How a problem reaches the player. The game installs a modal message box;
// without one (headless tools) or with WRAITHLY_PROBLEMS=stderr the text
// goes to standard error.
using ProblemPresenter = void (*)(const char* caption, const char* text);
void SetProblemPresenter(ProblemPresenter presenter);

// Shows the text and returns once the player has confirmed it.
void ShowProblem(const std::string& text);

// How many problems were shown since start (tests count them).
int ProblemsShown();
