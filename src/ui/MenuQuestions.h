#pragma once
// The questions asked before a click would lose something: leaving a game
// that has changed since it was saved, deleting a slot, quitting, and
// starting a new game over a damaged save. A question is never a box in
// the way: it appears where the player clicked, a second click on the same
// button answers yes, and any other click or Escape answers no.
#include <string>

#include "text/TextMesh.h"
#include "ui/UiList.h"

enum class Question : int {
    None = 0,
    LeaveGame,         // the options' Menu button, unsaved changes
    DeleteSlot,        // the slots panel's Delete button
    Quit,              // the main menu's quit button
    OverwriteDamaged,  // Play on a slot whose file is damaged
};

struct PendingQuestion {
    Question what = Question::None;
    int slot = -1;
    UiRect where;  // the button that asked; the text stands beside it
};

// The question on screen now.
extern PendingQuestion Asked;

// A release begins: the question asked until now is taken down (it is
// answered by this click or by nothing). The interface calls it first
// thing on every release.
void QuestionSeesRelease();

// Called where the click would act. True when this click answers the same
// question asked by the click before (go ahead); otherwise the question is
// asked now and the answer is false (do nothing yet).
bool AskedTwice(Question what, const UiRect& where, int slot = -1);

// The options' Menu button in a game: true while the click must not leave
// yet (the game has unsaved changes and this is the first click).
bool LeavingNeedsAnswer(const UiRect& button);

// Escape: the question goes without an answer.
void CancelQuestion();

// What the question says, in two lines.
std::string QuestionText(const PendingQuestion& q);

// The question's text on its dark plate beside its button, when one is asked.
void BuildQuestion(UiDrawList& list);
